#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

// An RGBA image the generator draws into, written as PNG by the engine layer's codec.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;

    Image(int w, int h) : width(w), height(h), rgba(static_cast<std::size_t>(w * h * 4), 0) {}
    void Set(int x, int y, std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a = 255);
    // Copies `part` with its upper-left corner at x, y (cut at the edges).
    void Paste(const Image& part, int x, int y);
};

bool WritePng(const std::filesystem::path& path, const Image& image, std::string& error);
