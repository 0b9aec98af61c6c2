/*
 * Turns name and value pairs into one form body, encoding each name and value separately so that
 * only real separators appear as a bare "&" or "=".
 */
#include "harness/FormEncoding.h"

#include <string_view>

namespace Testing {

namespace {

void Encode(std::string& out, std::string_view text) {
    constexpr std::string_view ESCAPED = "@&;:<>=?\"'/\\!#%+$,{}|^[]`";
    constexpr char HEX[] = "0123456789abcdef";
    for (const char c : text) {
        // Where char is signed, 0xC3 would be -61 and index HEX out of range; as unsigned it gives
        // "%c3".
        const auto byte = static_cast<unsigned char>(c);
        if (byte <= 0x20 || byte > 0x7E || ESCAPED.find(c) != std::string_view::npos) {
            out += '%';
            out += HEX[byte >> 4];
            out += HEX[byte & 0xF];
        } else {
            out += c;
        }
    }
}

}  // namespace

std::string EncodeForm(const Fields& fields) {
    std::string body;
    for (const auto& [name, value] : fields) {
        if (!body.empty()) body += '&';
        Encode(body, name);
        body += '=';
        Encode(body, value);
    }
    return body;
}

}  // namespace Testing
