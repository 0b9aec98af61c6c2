// The web build carries no JPEG decoder of its own (see ARCHITECTURE.md): a JPEG picture
// fails as bytes that are no picture do, and the app goes on without it.
#include "platform/graphics/JpegCodec.h"

namespace Platform {

std::optional<Texture2D> JpegCodec::Decode(std::string_view /*bytes*/, std::string& error) {
    error = "JPEG pictures are not decoded in the web build";
    return std::nullopt;
}

std::optional<std::string> JpegCodec::Encode(const Texture2D& /*picture*/, int /*quality*/, std::string& error) {
    error = "JPEG pictures are not written in the web build";
    return std::nullopt;
}

}  // namespace Platform
