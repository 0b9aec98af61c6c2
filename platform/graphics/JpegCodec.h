#pragma once

#include "platform/graphics/Texture2D.h"

#include <optional>
#include <string>
#include <string_view>

namespace Platform {

// JPEG files to RGBA pixels, through libjpeg-turbo. Strict: a picture the library would
// only warn about (cut short, corrupt data) is no picture.
class JpegCodec {
public:
    // Progressive pictures beyond this many scans are refused: each scan is another pass
    // over the whole picture, and a few hundred bytes can ask for thousands.
    static constexpr int MAX_SCANS = 100;

    // Baseline or progressive, colour or grey, as 8-bit RGBA, opaque. Larger than
    // Texture2D::MAX_DECODED_SIDE on a side is refused before any pixel is allocated.
    [[nodiscard]] static std::optional<Texture2D> Decode(std::string_view bytes, std::string& error);
    // Baseline JPEG of the picture's colours (alpha dropped), `quality` 1 to 100; none, with
    // the reason, when the pixels do not match the size.
    [[nodiscard]] static std::optional<std::string> Encode(const Texture2D& picture, int quality, std::string& error);
};

}  // namespace Platform
