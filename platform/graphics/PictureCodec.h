#pragma once

#include "platform/graphics/Texture2D.h"

#include <optional>
#include <string>
#include <string_view>

namespace Platform {

// Encoded pictures from outside (downloads, app icons) to RGBA pixels: PNG or JPEG, told
// apart by their first bytes. Anything else, a cut-short or malformed picture and one over
// Texture2D::MAX_DECODED_SIDE on a side are no picture, with the reason in `error`.
class PictureCodec {
public:
    [[nodiscard]] static std::optional<Texture2D> Decode(std::string_view bytes, std::string& error);
};

}  // namespace Platform
