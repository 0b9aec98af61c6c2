#pragma once

#include "platform/graphics/Texture2D.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace Platform {

// PNG files to and from RGBA pixels, through libpng.
class PngCodec {
public:
    // Any PNG (palette, grey, 16 bits, with or without alpha, interlaced or not) as 8-bit
    // RGBA. Larger than Texture2D::MAX_DECODED_SIDE on a side is refused before any pixel
    // is allocated; image data beyond what the header's size needs, as soon as it shows.
    [[nodiscard]] static std::optional<Texture2D> Decode(std::string_view bytes, std::string& error);
    [[nodiscard]] static std::optional<Texture2D> Read(const std::filesystem::path& path, std::string& error);
    // The PNG file's bytes; none, with the reason, when the pixels do not match the size.
    [[nodiscard]] static std::optional<std::string> Encode(const Texture2D& picture, std::string& error);
    // Written through the `AtomicFileWriter`: no torn picture.
    [[nodiscard]] static bool Write(const std::filesystem::path& path, const Texture2D& picture, std::string& error);
};

}  // namespace Platform
