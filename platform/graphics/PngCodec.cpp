#include "platform/graphics/PngCodec.h"

#include "platform/storage/AtomicFileWriter.h"
#include "platform/storage/FileReader.h"

#include <png.h>

#include <csetjmp>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <new>
#include <string>

namespace Platform {

namespace {

// libpng's simplified interface: it reports through the image's message and frees
// its state on failure.
struct PngImage {
    png_image image{};
    // libpng refuses an image whose version is not set, so it is filled in before any call.
    PngImage() { image.version = PNG_IMAGE_VERSION; }
    PngImage(const PngImage&) = delete;
    PngImage& operator=(const PngImage&) = delete;
    ~PngImage() { png_image_free(&image); }
};

// The caller guarantees four bytes from `at`. The cast to unsigned keeps a byte of 0x80 or more
// from sign-extending over the others; 00 00 01 02 gives 258.
std::uint32_t BigEndian(std::string_view bytes, std::size_t at) {
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < 4; ++i) value = (value << 8) | static_cast<std::uint8_t>(bytes[at + i]);
    return value;
}

// Whether every chunk up to IEND lies within the bytes. libpng trusts a chunk's length
// enough to allocate it before reading it, so a few bytes could ask for gigabytes.
bool ChunksFit(std::string_view bytes, std::string& error) {
    constexpr std::size_t SIGNATURE = 8;
    constexpr std::size_t FRAME = 12;  // length, type, checksum
    std::size_t at = SIGNATURE;
    while (at + FRAME <= bytes.size()) {
        const std::uint32_t length = BigEndian(bytes, at);
        // Written as a subtraction so that a huge length cannot wrap the sum; the loop condition
        // keeps the right side from going below zero. With 30 bytes and `at` 8, a length up to 10
        // fits.
        if (length > bytes.size() - at - FRAME) break;
        // Tested after the length, so IEND itself must be whole. Bytes after it are ignored.
        if (bytes.substr(at + 4, 4) == "IEND") return true;
        at += FRAME + length;
    }
    error = "the picture is cut short or a chunk runs past its end";
    return false;
}

// What the push reader's callbacks share with Decode. libpng reports a fatal error by
// jumping back to PushRead; only plain C state lives across the jump.
struct PushReader {
    png_structp png = nullptr;
    png_infop info = nullptr;
    std::jmp_buf jump;
    char message[160] = {};
    Texture2D* picture = nullptr;
    bool interlaced = false;
    std::size_t rowsNeeded = 0;  // rows of every Adam7 pass libpng delivers, or the picture's rows
    std::size_t rows = 0;
    bool ended = false;
};

PushReader& ReaderOf(png_structp png) { return *static_cast<PushReader*>(png_get_error_ptr(png)); }

[[noreturn]] void OnError(png_structp png, png_const_charp message) {
    auto& reader = ReaderOf(png);
    if (message != reader.message) std::snprintf(reader.message, sizeof reader.message, "%s", message);
    std::longjmp(reader.jump, 1);
}

// The push reader stops inflating once the rows are full and warns of more; a few bytes
// of a stream can inflate to gigabytes, so more is no picture. Other warnings are libpng's
// own repairs, as its simplified reader takes them.
void OnWarning(png_structp png, png_const_charp message) {
    if (std::strncmp(message, "Extra compressed data", 21) == 0)
        png_error(png, "the image data is longer than the picture needs");
}

void OnInfo(png_structp png, png_infop info) {
    auto& reader = ReaderOf(png);
    png_uint_32 width = 0;
    png_uint_32 height = 0;
    int depth = 0;
    int colourType = 0;
    int interlace = 0;
    png_get_IHDR(png, info, &width, &height, &depth, &colourType, &interlace, nullptr, nullptr);
    const auto most = static_cast<png_uint_32>(Texture2D::MAX_DECODED_SIDE);
    if (width > most || height > most) {
        std::snprintf(reader.message, sizeof reader.message, "the picture is %u x %u; at most %d on a side is decoded",
                      width, height, Texture2D::MAX_DECODED_SIDE);
        png_error(png, reader.message);
    }
    // Every kind to 8-bit RGBA. 16-bit samples are scaled as they stand: without a gAMA
    // chunk they are sRGB, as 8-bit ones are; with one, both are brought to sRGB.
    png_set_expand(png);
    png_set_scale_16(png);
    png_set_gray_to_rgb(png);
    png_set_add_alpha(png, 0xff, PNG_FILLER_AFTER);
    png_set_alpha_mode(png, PNG_ALPHA_PNG, PNG_DEFAULT_sRGB);
    png_read_update_info(png, info);
    if (png_get_rowbytes(png, info) != static_cast<std::size_t>(width) * 4u)
        png_error(png, "the picture's rows do not come as RGBA");

    reader.interlaced = interlace != PNG_INTERLACE_NONE;
    reader.rowsNeeded = height;
    if (reader.interlaced) {
        // libpng leaves out the passes without a pixel.
        reader.rowsNeeded = 0;
        for (int pass = 0; pass < 7; ++pass)
            if (PNG_PASS_COLS(width, pass) > 0) reader.rowsNeeded += PNG_PASS_ROWS(height, pass);
    }
    auto& picture = *reader.picture;
    picture.width = static_cast<int>(width);
    picture.height = static_cast<int>(height);
    bool allocated = false;
    try {
        picture.rgba.resize(static_cast<std::size_t>(width) * height * 4u);
        allocated = true;
    } catch (const std::bad_alloc&) {
    }
    if (!allocated) png_error(png, "no memory for the picture's pixels");
}

// A row of the picture, or of an Adam7 pass: its pixels go to their places.
void OnRow(png_structp png, png_bytep row, png_uint_32 number, int pass) {
    if (row == nullptr) return;
    auto& reader = ReaderOf(png);
    auto& picture = *reader.picture;
    const auto width = static_cast<png_uint_32>(picture.width);
    const png_uint_32 y = reader.interlaced ? PNG_ROW_FROM_PASS_ROW(number, pass) : number;
    if (y >= static_cast<png_uint_32>(picture.height)) png_error(png, "a row lies outside the picture");
    std::uint8_t* line = picture.rgba.data() + static_cast<std::size_t>(y) * width * 4u;
    if (!reader.interlaced) {
        std::memcpy(line, row, static_cast<std::size_t>(width) * 4u);
    } else {
        const png_uint_32 columns = PNG_PASS_COLS(width, pass);
        for (png_uint_32 i = 0; i < columns; ++i)
            std::memcpy(line + static_cast<std::size_t>(PNG_COL_FROM_PASS_COL(i, pass)) * 4u, row + i * 4u, 4);
    }
    ++reader.rows;
}

void OnEnd(png_structp png, png_infop) { ReaderOf(png).ended = true; }

// Decodes with libpng's push reader, which unlike its simplified reader stops inflating at
// the end of the last row and takes interlaced 16-bit pictures right. False with the
// reason in `reader.message`.
bool PushRead(PushReader& reader, std::string_view bytes) {
    reader.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &reader, OnError, OnWarning);
    if (reader.png == nullptr) {
        std::snprintf(reader.message, sizeof reader.message, "no memory for the PNG reader");
        return false;
    }
    if (setjmp(reader.jump) != 0) return false;
    reader.info = png_create_info_struct(reader.png);
    if (reader.info == nullptr) png_error(reader.png, "no memory for the PNG reader");
    // Only what the pixels need: no text to inflate, no profile to check.
    static const png_byte wanted[] = {'g', 'A', 'M', 'A', '\0', 's', 'R', 'G', 'B', '\0'};
    png_set_keep_unknown_chunks(reader.png, PNG_HANDLE_CHUNK_NEVER, nullptr, -1);
    png_set_keep_unknown_chunks(reader.png, PNG_HANDLE_CHUNK_AS_DEFAULT, wanted, 2);
    png_set_progressive_read_fn(reader.png, &reader, OnInfo, OnRow, OnEnd);
    png_process_data(reader.png, reader.info, reinterpret_cast<png_bytep>(const_cast<char*>(bytes.data())),
                     bytes.size());
    if (!reader.ended) {
        std::snprintf(reader.message, sizeof reader.message, "the picture is cut short");
        return false;
    }
    if (reader.rows != reader.rowsNeeded) {
        std::snprintf(reader.message, sizeof reader.message, "the image data ends before the picture does");
        return false;
    }
    return true;
}

}  // namespace

std::optional<Texture2D> PngCodec::Decode(std::string_view bytes, std::string& error) {
    if (bytes.size() >= 8 && !ChunksFit(bytes, error)) return std::nullopt;
    Texture2D picture;
    PushReader reader;
    reader.picture = &picture;
    const bool read = PushRead(reader, bytes);
    if (reader.png != nullptr) png_destroy_read_struct(&reader.png, &reader.info, nullptr);
    if (!read) {
        error = reader.message;
        return std::nullopt;
    }
    return picture;
}

// A missing file gets a fixed text; other read failures keep the reader's message.
std::optional<Texture2D> PngCodec::Read(const std::filesystem::path& path, std::string& error) {
    const auto read = FileReader::ReadAll(path);
    if (!read) {
        error = read.outcome == FileRead::Outcome::Missing ? "no such file" : read.error;
        return std::nullopt;
    }
    return Decode(read.bytes, error);
}

std::optional<std::string> PngCodec::Encode(const Texture2D& picture, std::string& error) {
    if (picture.width <= 0 || picture.height <= 0 ||
        picture.rgba.size() !=
            static_cast<std::size_t>(picture.width) * static_cast<std::size_t>(picture.height) * 4u) {
        error = "the picture's pixels do not match its size";
        return std::nullopt;
    }
    PngImage png;
    png.image.width = static_cast<png_uint_32>(picture.width);
    png.image.height = static_cast<png_uint_32>(picture.height);
    png.image.format = PNG_FORMAT_RGBA;
    png_alloc_size_t size = 0;
    // With no buffer given, libpng encodes once just to count the bytes. The picture is thus
    // compressed twice, here and in the real write below.
    if (png_image_write_get_memory_size(png.image, size, 0, picture.rgba.data(), 0, nullptr) == 0) {
        error = png.image.message;
        return std::nullopt;
    }
    std::string bytes(size, '\0');
    // `size` goes in as the capacity and comes back as the bytes written, to which the string is
    // then cut.
    if (png_image_write_to_memory(&png.image, bytes.data(), &size, 0, picture.rgba.data(), 0, nullptr) == 0) {
        error = png.image.message;
        return std::nullopt;
    }
    bytes.resize(size);
    return bytes;
}

bool PngCodec::Write(const std::filesystem::path& path, const Texture2D& picture, std::string& error) {
    const auto bytes = Encode(picture, error);
    if (!bytes) return false;
    auto written = AtomicFileWriter().Write(path, *bytes, 0644);
    if (!written) error = std::move(written.error);
    return written.ok;
}

}  // namespace Platform
