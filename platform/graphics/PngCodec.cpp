/*
 * Converts between PNG bytes and RGBA pixels with libpng's simplified interface, and adds file
 * access on top. Read loads a file and hands it to Decode; Write encodes fully in memory before it
 * touches the disk, so a failed encode leaves the file alone. Decode checks the chunk framing
 * first, then the size from the header, and only then allocates pixels. A guard object releases
 * libpng's state on every return path.
 */
#include "platform/graphics/PngCodec.h"

#include "platform/storage/AtomicFileWriter.h"
#include "platform/storage/FileReader.h"

#include <png.h>

#include <cstdint>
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

}  // namespace

std::optional<Texture2D> PngCodec::Decode(std::string_view bytes, std::string& error) {
    // Input too short for a signature skips the chunk walk, which starts at byte 8, and gets
    // libpng's own message.
    if (bytes.size() >= 8 && !ChunksFit(bytes, error)) return std::nullopt;
    PngImage png;
    if (png_image_begin_read_from_memory(&png.image, bytes.data(), bytes.size()) == 0) {
        error = png.image.message;
        return std::nullopt;
    }
    if (png.image.width > static_cast<png_uint_32>(Texture2D::MAX_DECODED_SIDE) ||
        png.image.height > static_cast<png_uint_32>(Texture2D::MAX_DECODED_SIDE)) {
        error = "the picture is " + std::to_string(png.image.width) + " x " + std::to_string(png.image.height) +
                "; at most " + std::to_string(Texture2D::MAX_DECODED_SIDE) + " on a side is decoded";
        return std::nullopt;
    }
    // Set after the header is read, which fills in the file's own format, and before the buffer is
    // sized, since PNG_IMAGE_SIZE depends on it.
    png.image.format = PNG_FORMAT_RGBA;
    Texture2D texture;
    texture.width = static_cast<int>(png.image.width);
    texture.height = static_cast<int>(png.image.height);
    texture.rgba.resize(PNG_IMAGE_SIZE(png.image));
    // Row stride 0 means rows packed from the top; no background is needed because alpha is kept.
    if (png_image_finish_read(&png.image, nullptr, texture.rgba.data(), 0, nullptr) == 0) {
        error = png.image.message;
        return std::nullopt;
    }
    return texture;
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
