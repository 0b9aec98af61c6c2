#include "web/FormEncoder.h"

#include <array>

namespace Kelvo::Framework::Managers {

namespace {

// True for the bytes that go on the wire as they are.
constexpr std::array<bool, 256> SENT_AS_IS = [] {
    std::array<bool, 256> asIs{};
    for (int byte = 0x21; byte <= 0x7e; ++byte) asIs[static_cast<std::size_t>(byte)] = true;
    for (const char c : std::string_view("@&;:<>=?\"'/\\!#%+$,{}|^[]`")) asIs[static_cast<unsigned char>(c)] = false;
    return asIs;
}();

// Writes `text` escaped at `out`, which has room for three bytes a byte; returns the end.
char* EscapeInto(std::string_view text, char* out) {
    static constexpr char HEX[] = "0123456789abcdef";
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (SENT_AS_IS[byte]) {
            *out++ = c;
        } else {
            out[0] = '%';
            out[1] = HEX[byte >> 4];
            out[2] = HEX[byte & 0x0f];
            out += 3;
        }
    }
    return out;
}

}  // namespace

std::string FormEncoder::Escape(std::string_view text) {
    std::string out(text.size() * 3, '\0');
    out.resize(static_cast<std::size_t>(EscapeInto(text, out.data()) - out.data()));
    return out;
}

std::string FormEncoder::Encode(const FormFields& fields) {
    std::size_t room = fields.size() * 2;  // the "=" and "&"
    for (const auto& [name, value] : fields) room += (name.size() + value.size()) * 3;
    std::string body(room, '\0');
    char* out = body.data();
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i > 0) *out++ = '&';
        out = EscapeInto(fields[i].first, out);
        *out++ = '=';
        out = EscapeInto(fields[i].second, out);
    }
    body.resize(static_cast<std::size_t>(out - body.data()));
    return body;
}

}  // namespace Kelvo::Framework::Managers
