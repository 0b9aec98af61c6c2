/*
 * Extracts one field from a form body and undoes its percent escapes, for comparison with plain
 * text.
 */
#include "UploadFixture.h"

#include <cctype>

std::string UploadFixture::FormValue(const std::string& body, const std::string& field) {
    const std::string key = field + "=";
    const auto start = body.find(key);
    if (start == std::string::npos) return {};
    std::string out;
    for (auto i = start + key.size(); i < body.size() && body[i] != '&'; ++i) {
        // "%7B" becomes "{"; a percent sign without two characters after it is copied as it is.
        if (body[i] == '%' && i + 2 < body.size()) {
            out += static_cast<char>(std::stoi(body.substr(i + 1, 2), nullptr, 16));
            i += 2;
        } else {
            out += body[i];
        }
    }
    return out;
}
