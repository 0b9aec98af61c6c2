// Pictures come from outside (the service's downloads, other apps' icons): whatever the
// bytes, decoding them is a picture within the size limit whose pixels match its size, or
// no picture with a reason. Never a crash, a hang or an allocation beyond the limit.
#include "platform/graphics/PictureCodec.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using Platform::Texture2D;
    std::string error;
    const auto picture =
        Platform::PictureCodec::Decode(std::string_view(reinterpret_cast<const char*>(data), size), error);
    if (!picture) {
        if (error.empty()) std::abort();
        return 0;
    }
    const bool sized = picture->width > 0 && picture->height > 0 && picture->width <= Texture2D::MAX_DECODED_SIDE &&
                       picture->height <= Texture2D::MAX_DECODED_SIDE;
    if (!sized || picture->rgba.size() !=
                      static_cast<std::size_t>(picture->width) * static_cast<std::size_t>(picture->height) * 4u)
        std::abort();
    return 0;
}
