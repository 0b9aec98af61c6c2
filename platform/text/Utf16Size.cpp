#include "platform/text/Utf16Size.h"

namespace Platform {

std::int64_t Utf16ByteCount(std::string_view utf8) noexcept {
    // Every byte that is not a continuation byte starts a unit; a four-byte lead adds one.
    std::int64_t units = 0;
    for (const char ch : utf8) {
        const auto c = static_cast<unsigned char>(ch);
        units += (c & 0xC0) != 0x80;
        units += (c & 0xF8) == 0xF0;
    }
    return units * 2;
}

}  // namespace Platform
