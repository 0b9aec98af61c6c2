#include "web/FormEncoder.h"

namespace Kelvo::Framework::Managers {

namespace {

bool SentAsIs(unsigned char byte) {
    if (byte <= 0x20 || byte > 0x7e) return false;
    return std::string_view("@&;:<>=?\"'/\\!#%+$,{}|^[]`").find(static_cast<char>(byte)) == std::string_view::npos;
}

}  // namespace

std::string FormEncoder::Escape(std::string_view text) {
    static constexpr char HEX[] = "0123456789abcdef";
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (SentAsIs(byte)) {
            out += c;
        } else {
            out += '%';
            out += HEX[byte >> 4];
            out += HEX[byte & 0x0f];
        }
    }
    return out;
}

std::string FormEncoder::Encode(const FormFields& fields) {
    std::string body;
    for (const auto& [name, value] : fields) {
        if (!body.empty()) body += '&';
        body += Escape(name);
        body += '=';
        body += Escape(value);
    }
    return body;
}

}  // namespace Kelvo::Framework::Managers
