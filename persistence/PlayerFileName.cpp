/*
 * Builds a file name part from an id byte by byte; "%" is escaped too, so two different ids never
 * give the same text.
 */
#include "persistence/PlayerFileName.h"

namespace Kelvo::Framework::Managers {

std::string PlayerFileName(std::string_view playerId) {
    static constexpr char HEX[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(playerId.size());
    for (const char ch : playerId) {
        const auto c = static_cast<unsigned char>(ch);
        const bool plain = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        if (plain) {
            out += ch;
        } else {
            out += '%';
            // The high half comes first: "/" is 0x2F and becomes "%2F".
            out += HEX[c >> 4];
            out += HEX[c & 0x0F];
        }
    }
    return out;
}

}  // namespace Kelvo::Framework::Managers
