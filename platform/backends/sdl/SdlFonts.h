#pragma once

#include <SDL_ttf.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>

namespace Platform {

class Log;

// The typeface that labels are drawn in, at every pixel size and style asked for. The
// font file is read once and each size opened from memory. Without the file, a line in
// the log says so and every character shows as a box of about its size.
class SdlFonts {
public:
    // $PIMAPP_FONT, else DejaVu Sans where Debian installs it.
    [[nodiscard]] static std::filesystem::path DefaultPath();

    SdlFonts(const std::filesystem::path& path, Log& log);
    SdlFonts(const SdlFonts&) = delete;
    SdlFonts& operator=(const SdlFonts&) = delete;
    ~SdlFonts();

    [[nodiscard]] bool loaded() const noexcept { return !_bytes.empty(); }
    // Width of `text` in pixels.
    [[nodiscard]] float Measure(std::string_view text, int pixels, bool bold, bool italic);
    [[nodiscard]] float LineHeight(int pixels);
    // White text on clear, as a new surface; none for empty text.
    [[nodiscard]] SDL_Surface* Render(std::string_view text, int pixels, bool bold, bool italic);

    static constexpr int MAX_PIXELS = 512;

private:
    [[nodiscard]] TTF_Font* Font(int pixels, bool bold, bool italic);

    std::string _bytes;
    std::map<std::tuple<int, bool, bool>, TTF_Font*> _fonts;
};

}  // namespace Platform
