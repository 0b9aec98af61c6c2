/*
 * Stores pixels in a plain RGBA buffer and passes it to the engine's PNG codec; Paste replaces
 * pixels, alpha included, without blending, and relies on Set to drop those outside.
 */
#include "PngWriter.h"

#include "platform/graphics/PngCodec.h"

void Image::Set(int x, int y, std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a) {
    if (x < 0 || y < 0 || x >= width || y >= height) return;
    // In an image 10 wide, x 3 and y 2 start at byte (2 * 10 + 3) * 4 = 92.
    auto* p = &rgba[static_cast<std::size_t>((y * width + x) * 4)];
    p[0] = r;
    p[1] = g;
    p[2] = b;
    p[3] = a;
}

void Image::Paste(const Image& part, int x, int y) {
    for (int py = 0; py < part.height; ++py)
        for (int px = 0; px < part.width; ++px) {
            const auto* p = &part.rgba[static_cast<std::size_t>((py * part.width + px) * 4)];
            Set(x + px, y + py, p[0], p[1], p[2], p[3]);
        }
}

bool WritePng(const std::filesystem::path& path, const Image& image, std::string& error) {
    return Platform::PngCodec::Write(path, Platform::Texture2D{image.width, image.height, image.rgba}, error);
}
