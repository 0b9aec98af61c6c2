/*
 * Picks a decoder by the leading bytes alone and passes its result and error straight through.
 * Input shorter than a signature matches neither, so a two-byte JPEG stub is reported as no
 * picture.
 */
#include "platform/graphics/PictureCodec.h"

#include "platform/graphics/JpegCodec.h"
#include "platform/graphics/PngCodec.h"

namespace Platform {

namespace {
constexpr std::string_view PNG_SIGNATURE("\x89PNG\r\n\x1a\n", 8);
constexpr std::string_view JPEG_SIGNATURE("\xff\xd8\xff", 3);
}  // namespace

std::optional<Texture2D> PictureCodec::Decode(std::string_view bytes, std::string& error) {
    if (bytes.starts_with(PNG_SIGNATURE)) return PngCodec::Decode(bytes, error);
    if (bytes.starts_with(JPEG_SIGNATURE)) return JpegCodec::Decode(bytes, error);
    error = bytes.empty() ? "no bytes" : "not a PNG or JPEG picture";
    return std::nullopt;
}

}  // namespace Platform
