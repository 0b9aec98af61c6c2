#pragma once

#include <cstdint>
#include <vector>

namespace Platform {

// Pixels in memory, RGBA with 8 bits a channel, rows from the top. Shared by the image
// controls that show it.
struct Texture2D {
    // The largest side decoded from encoded bytes: larger pictures (or headers that only
    // claim to be) are refused before their pixels are allocated.
    static constexpr int MAX_DECODED_SIDE = 4096;

    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;  // width * height * 4 bytes
};

}  // namespace Platform
