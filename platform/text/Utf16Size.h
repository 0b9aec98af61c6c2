#pragma once

#include <cstdint>
#include <string_view>

namespace Platform {

// Bytes the UTF-8 text takes as UTF-16: two per code unit, four for a code point beyond
// the basic plane. Invalid bytes count as one unit each, as a decoder replacing them would.
[[nodiscard]] std::int64_t Utf16ByteCount(std::string_view utf8) noexcept;

}  // namespace Platform
