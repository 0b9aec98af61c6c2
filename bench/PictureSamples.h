/*
 * Makes repeatable test pictures and decodes PNG and JPEG bytes to RGBA through libpng and
 * libjpeg. Both decoders size the caller's buffer themselves and return false on failure, when its
 * contents mean nothing.
 */
#pragma once

#include "platform/graphics/Texture2D.h"

#include <cstdint>
#include <png.h>
// jpeglib.h needs FILE and size_t declared before it.
#include <cstdio>
#include <jpeglib.h>

#include <csetjmp>
#include <optional>
#include <string_view>

namespace Bench {

// A picture with something in it to compress: soft gradients, rings and a little grain,
// like a game's artwork rather than a flat colour.
inline Platform::Texture2D Artwork(int side, std::uint32_t seed) {
    Platform::Texture2D picture{side, side, std::vector<std::uint8_t>(static_cast<std::size_t>(side * side * 4))};
    // Unsigned arithmetic wraps, so the same seed gives the same picture in each run.
    std::uint32_t noise = seed * 2654435761u + 1u;
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            noise = noise * 1664525u + 1013904223u;
            // The top three bits give a grain of 0 to 7; in a generator of this kind the low bits
            // repeat soonest.
            const int grain = static_cast<int>(noise >> 29);
            const int dx = x - side / 2;
            const int dy = y - side / 3;
            // The squared distance from the centre, cut into bands that repeat after 64. For a
            // side of 256 the divisor is 33, so a point 66 to the right gives 4356 / 33 = 132 and
            // a ring of 4. The + 1 keeps the divisor above zero for sides under 8.
            const int ring = ((dx * dx + dy * dy) / (side / 8 + 1)) % 64;
            auto* p = &picture.rgba[static_cast<std::size_t>((y * side + x) * 4)];
            p[0] = static_cast<std::uint8_t>((x * 255 / side + ring + grain) & 0xff);
            p[1] = static_cast<std::uint8_t>((y * 255 / side + grain + static_cast<int>(seed) * 40) & 0xff);
            p[2] = static_cast<std::uint8_t>((255 - ring * 3 + grain) & 0xff);
            p[3] = 255;
        }
    return picture;
}

// The baselines: the libraries called directly, straight to RGBA, as plainly as they allow.
inline bool DecodePngDirectly(std::string_view bytes, std::vector<std::uint8_t>& rgba) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_memory(&image, bytes.data(), bytes.size()) == 0) return false;
    // Set after the header is read, which fills in the file's own format, and before
    // PNG_IMAGE_SIZE, which depends on it.
    image.format = PNG_FORMAT_RGBA;
    rgba.resize(PNG_IMAGE_SIZE(image));
    const bool ok = png_image_finish_read(&image, nullptr, rgba.data(), 0, nullptr) != 0;
    png_image_free(&image);
    return ok;
}

inline bool DecodeJpegDirectly(std::string_view bytes, std::vector<std::uint8_t>& rgba) {
    struct Errors {
        jpeg_error_mgr pub;
        std::jmp_buf jump;
    } errors{};
    jpeg_decompress_struct info{};
    info.err = jpeg_std_error(&errors.pub);
    // libjpeg's own error_exit ends the process, so this one jumps back instead. The cast holds
    // because pub is the first member of Errors.
    errors.pub.error_exit = [](j_common_ptr i) { std::longjmp(reinterpret_cast<Errors*>(i->err)->jump, 1); };
    // Must come before the first library call that can fail, since an error jumps here.
    if (setjmp(errors.jump) != 0) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(&info, TRUE);
    // jpeg_read_header sets a default colour space, so the choice goes between it and
    // jpeg_start_decompress, which fixes the output size used below.
    info.out_color_space = JCS_EXT_RGBA;
    jpeg_start_decompress(&info);
    const std::size_t stride = static_cast<std::size_t>(info.output_width) * 4u;
    rgba.resize(stride * info.output_height);
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = rgba.data() + stride * info.output_scanline;
        // Each call advances output_scanline, which both picks the next row and ends the loop.
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return true;
}

}  // namespace Bench
