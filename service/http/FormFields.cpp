#include "service/http/FormFields.h"

#include <algorithm>

namespace Service {

namespace {

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// What may stand unescaped in a form body: letters, digits and the marks that no
// form encoder is obliged to escape.
bool MayStandRaw(char c) {
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return true;
    return std::string_view("-._~*()!',;:@/?$").find(c) != std::string_view::npos;
}

std::optional<std::string> Decode(std::string_view text) {
    std::string decoded;
    decoded.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '%') {
            if (i + 2 >= text.size()) return std::nullopt;
            const int high = HexValue(text[i + 1]);
            const int low = HexValue(text[i + 2]);
            if (high < 0 || low < 0) return std::nullopt;
            decoded.push_back(static_cast<char>(high * 16 + low));
            i += 2;
        } else if (c == '+') {
            decoded.push_back(' ');
        } else if (MayStandRaw(c)) {
            decoded.push_back(c);
        } else {
            return std::nullopt;
        }
    }
    return decoded;
}

}  // namespace

std::optional<FormFields> FormFields::Parse(std::string_view body) {
    FormFields form;
    while (!body.empty()) {
        if (form._fields.size() == MAX_FIELDS) return std::nullopt;
        const std::size_t end = std::min(body.find('&'), body.size());
        const std::string_view pair = body.substr(0, end);
        const std::size_t equals = pair.find('=');
        if (equals == std::string_view::npos || equals == 0) return std::nullopt;
        auto name = Decode(pair.substr(0, equals));
        auto value = Decode(pair.substr(equals + 1));
        if (!name || !value || name->empty() || form.Find(*name)) return std::nullopt;
        form._fields.emplace_back(std::move(*name), std::move(*value));
        if (end == body.size()) break;
        body.remove_prefix(end + 1);
        // A trailing "&" leaves an empty pair, which has no name.
        if (body.empty()) return std::nullopt;
    }
    return form;
}

const std::string* FormFields::Find(std::string_view name) const {
    for (const auto& [key, value] : _fields) {
        if (key == name) return &value;
    }
    return nullptr;
}

}  // namespace Service
