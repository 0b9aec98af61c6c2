#include "platform/graphics/PngCodec.h"

#include <png.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <system_error>

namespace Platform {

namespace {

// libpng's simplified interface: it reports through the image's message and frees
// its state on failure.
struct PngImage {
    png_image image{};
    PngImage() { image.version = PNG_IMAGE_VERSION; }
    PngImage(const PngImage&) = delete;
    PngImage& operator=(const PngImage&) = delete;
    ~PngImage() { png_image_free(&image); }
};

}  // namespace

std::optional<Texture2D> PngCodec::Decode(std::string_view bytes, std::string& error) {
    PngImage png;
    if (png_image_begin_read_from_memory(&png.image, bytes.data(), bytes.size()) == 0) {
        error = png.image.message;
        return std::nullopt;
    }
    png.image.format = PNG_FORMAT_RGBA;
    Texture2D texture;
    texture.width = static_cast<int>(png.image.width);
    texture.height = static_cast<int>(png.image.height);
    texture.rgba.resize(PNG_IMAGE_SIZE(png.image));
    if (png_image_finish_read(&png.image, nullptr, texture.rgba.data(), 0, nullptr) == 0) {
        error = png.image.message;
        return std::nullopt;
    }
    return texture;
}

std::optional<Texture2D> PngCodec::Read(const std::filesystem::path& path, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "no such file";
        return std::nullopt;
    }
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    return Decode(bytes, error);
}

bool PngCodec::Write(const std::filesystem::path& path, const Texture2D& picture, std::string& error) {
    if (picture.width <= 0 || picture.height <= 0 ||
        picture.rgba.size() != static_cast<std::size_t>(picture.width) * static_cast<std::size_t>(picture.height) * 4u) {
        error = "the picture's pixels do not match its size";
        return false;
    }
    PngImage png;
    png.image.width = static_cast<png_uint_32>(picture.width);
    png.image.height = static_cast<png_uint_32>(picture.height);
    png.image.format = PNG_FORMAT_RGBA;
    png_alloc_size_t size = 0;
    if (png_image_write_get_memory_size(png.image, size, 0, picture.rgba.data(), 0, nullptr) == 0) {
        error = png.image.message;
        return false;
    }
    std::string bytes(size, '\0');
    if (png_image_write_to_memory(&png.image, bytes.data(), &size, 0, picture.rgba.data(), 0, nullptr) == 0) {
        error = png.image.message;
        return false;
    }
    const std::filesystem::path temp = path.string() + ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(size));
        out.close();
        if (!out) {
            error = "couldn't write " + temp.string();
            std::error_code ignored;
            std::filesystem::remove(temp, ignored);
            return false;
        }
    }
    std::error_code ec;
    std::filesystem::rename(temp, path, ec);
    if (ec) {
        error = "couldn't replace " + path.string() + ": " + ec.message();
        std::filesystem::remove(temp, ec);
        return false;
    }
    return true;
}

}  // namespace Platform
