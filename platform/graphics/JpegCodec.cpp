/*
 * Decodes JPEG bytes to RGBA and encodes RGBA to JPEG with libjpeg, whose fatal errors leave by
 * longjmp. Each direction is split in two: the public method owns the state struct and its
 * cleanup, while the inner function holds the setjmp and makes the library calls in the order
 * libjpeg needs. A jump lands in the inner function, which returns false; the public method then
 * destroys the codec object and passes on the message.
 */
#include "platform/graphics/JpegCodec.h"

#include <csetjmp>
#include <cstdio>
#include <cstdlib>
// jpeglib.h needs FILE and size_t declared before it.
#include <jpeglib.h>

namespace Platform {

namespace {

// libjpeg reports a fatal error by calling error_exit, which must not return: it jumps
// back to Decode. Only plain C state lives between the jump and its target.
struct ErrorManager {
    // Must stay the first member: libjpeg knows only a jpeg_error_mgr pointer, and the callbacks
    // cast that same address back to the whole struct.
    jpeg_error_mgr pub;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

[[noreturn]] void OnError(j_common_ptr info) {
    auto* manager = reinterpret_cast<ErrorManager*>(info->err);
    (*info->err->format_message)(info, manager->message);
    std::longjmp(manager->jump, 1);
}

// A warning (data cut short, corrupt data) would leave a partly grey picture: refuse it.
void OnMessage(j_common_ptr info, int level) {
    // Warnings come with level -1; trace messages, level 0 and up, are dropped.
    if (level < 0) OnError(info);
}

// Called by libjpeg as it works, also while it takes in the scans of a progressive file before the
// first row comes out. Scan 100 still passes; scan 101 jumps out with its own message.
void OnProgress(j_common_ptr info) {
    auto* decompress = reinterpret_cast<j_decompress_ptr>(info);
    if (decompress->progressive_mode && decompress->input_scan_number > JpegCodec::MAX_SCANS) {
        auto* manager = reinterpret_cast<ErrorManager*>(info->err);
        std::snprintf(manager->message, sizeof manager->message, "more than %d progressive scans",
                      JpegCodec::MAX_SCANS);
        std::longjmp(manager->jump, 1);
    }
}

// What Decode keeps across the jump: set up before it, read after it.
struct Decoder {
    jpeg_decompress_struct info{};
    ErrorManager errors{};
    jpeg_progress_mgr progress{};
    bool created = false;
};

// Returns false with the reason in `decoder.errors.message` (or `error`) on failure.
bool Run(Decoder& decoder, std::string_view bytes, Texture2D& picture, std::string& error) {
    decoder.info.err = jpeg_std_error(&decoder.errors.pub);
    decoder.errors.pub.error_exit = OnError;
    decoder.errors.pub.emit_message = OnMessage;
    if (setjmp(decoder.errors.jump) != 0) return false;

    jpeg_create_decompress(&decoder.info);
    // Set only once creation has succeeded, so that after a jump out of creation the caller does
    // not destroy an object that was never set up.
    decoder.created = true;
    // Hooked up after creation, which zeroes the struct apart from its error manager and client
    // data; set earlier, the monitor would be lost.
    decoder.progress.progress_monitor = OnProgress;
    decoder.info.progress = &decoder.progress;
    jpeg_mem_src(&decoder.info, reinterpret_cast<const unsigned char*>(bytes.data()),
                 static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(&decoder.info, TRUE);
    // The header alone gives the size, so this refusal comes before jpeg_start_decompress sets up
    // its working buffers.
    if (decoder.info.image_width > static_cast<JDIMENSION>(Texture2D::MAX_DECODED_SIDE) ||
        decoder.info.image_height > static_cast<JDIMENSION>(Texture2D::MAX_DECODED_SIDE)) {
        error = "the picture is " + std::to_string(decoder.info.image_width) + " x " +
                std::to_string(decoder.info.image_height) + "; at most " + std::to_string(Texture2D::MAX_DECODED_SIDE) +
                " on a side is decoded";
        return false;
    }
    // Has to stand between reading the header, which picks a default output space, and starting.
    // This format writes four bytes a pixel with alpha at 255.
    decoder.info.out_color_space = JCS_EXT_RGBA;
    jpeg_start_decompress(&decoder.info);
    picture.width = static_cast<int>(decoder.info.output_width);
    picture.height = static_cast<int>(decoder.info.output_height);
    const std::size_t stride = static_cast<std::size_t>(picture.width) * 4u;
    picture.rgba.resize(stride * static_cast<std::size_t>(picture.height));
    while (decoder.info.output_scanline < decoder.info.output_height) {
        // Reading a row advances output_scanline, so the target is worked out anew each time: at
        // width 100 the stride is 400 and row 3 starts at byte 1200.
        JSAMPROW row = picture.rgba.data() + stride * decoder.info.output_scanline;
        jpeg_read_scanlines(&decoder.info, &row, 1);
    }
    // Reads on to the end marker, so a warning raised after the last row still refuses the
    // picture.
    jpeg_finish_decompress(&decoder.info);
    return true;
}

struct Encoder {
    jpeg_compress_struct info{};
    ErrorManager errors{};
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    bool created = false;
};

bool RunEncoder(Encoder& encoder, const Texture2D& picture, int quality) {
    encoder.info.err = jpeg_std_error(&encoder.errors.pub);
    encoder.errors.pub.error_exit = OnError;
    if (setjmp(encoder.errors.jump) != 0) return false;

    jpeg_create_compress(&encoder.info);
    encoder.created = true;
    jpeg_mem_dest(&encoder.info, &encoder.buffer, &encoder.size);
    encoder.info.image_width = static_cast<JDIMENSION>(picture.width);
    encoder.info.image_height = static_cast<JDIMENSION>(picture.height);
    // The input format comes before jpeg_set_defaults, which derives the file's colour space from
    // it; the quality comes after, because the defaults set their own tables.
    encoder.info.input_components = 4;
    encoder.info.in_color_space = JCS_EXT_RGBA;
    jpeg_set_defaults(&encoder.info);
    jpeg_set_quality(&encoder.info, quality, TRUE);
    jpeg_start_compress(&encoder.info, TRUE);
    const std::size_t stride = static_cast<std::size_t>(picture.width) * 4u;
    while (encoder.info.next_scanline < encoder.info.image_height) {
        // libjpeg's row type is not const, but the compressor only reads the pixels.
        auto* row = const_cast<JSAMPROW>(picture.rgba.data() + stride * encoder.info.next_scanline);
        jpeg_write_scanlines(&encoder.info, &row, 1);
    }
    jpeg_finish_compress(&encoder.info);
    return true;
}

}  // namespace

std::optional<std::string> JpegCodec::Encode(const Texture2D& picture, int quality, std::string& error) {
    // The row loop trusts this size: a 2 x 3 picture must hold exactly 24 bytes, or rows would be
    // read past the end.
    if (picture.width <= 0 || picture.height <= 0 ||
        picture.rgba.size() !=
            static_cast<std::size_t>(picture.width) * static_cast<std::size_t>(picture.height) * 4u) {
        error = "the picture's pixels do not match its size";
        return std::nullopt;
    }
    Encoder encoder;
    const bool encoded = RunEncoder(encoder, picture, quality);
    std::optional<std::string> bytes;
    // The size is filled in by jpeg_finish_compress, so it counts only after success.
    if (encoded) bytes.emplace(reinterpret_cast<const char*>(encoder.buffer), encoder.size);
    if (encoder.created) jpeg_destroy_compress(&encoder.info);
    std::free(encoder.buffer);
    if (!encoded) error = encoder.errors.message;
    return bytes;
}

std::optional<Texture2D> JpegCodec::Decode(std::string_view bytes, std::string& error) {
    Decoder decoder;
    Texture2D picture;
    // Emptied first because an empty error afterwards means the reason lies in the error manager,
    // not in the size check.
    error.clear();
    const bool decoded = Run(decoder, bytes, picture, error);
    if (decoder.created) jpeg_destroy_decompress(&decoder.info);
    if (decoded) return picture;
    if (error.empty()) error = decoder.errors.message;
    return std::nullopt;
}

}  // namespace Platform
