/*
 * Opens one font file at many sizes and styles, and measures and renders text with it. The
 * constructor reads the file into _bytes, and Font opens each size from there on first use and
 * caches it. Empty _bytes is the sign for box mode: Font then gives null, and Measure, LineHeight
 * and Render fall back to sizes computed from the pixel size.
 */
#include "platform/backends/sdl/SdlFonts.h"

#include "platform/log/Log.h"
#include "platform/text/Utf8.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>

namespace Platform {

namespace {

// Boxes stand in for glyphs: this wide and tall, in fractions of the pixel size.
constexpr float BOX_ADVANCE = 0.6f;
constexpr float BOX_HEIGHT = 0.7f;

// Used for the cache key and the boxes alike, so 600 and 512 share one font and 0 counts as 1.
int Clamped(int pixels) { return std::clamp(pixels, 1, SdlFonts::MAX_PIXELS); }

}  // namespace

std::filesystem::path SdlFonts::DefaultPath() {
    // A variable set to nothing counts as unset.
    if (const char* path = std::getenv("PIMAPP_FONT"); path != nullptr && *path != '\0') return path;
    return "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
}

SdlFonts::SdlFonts(const std::filesystem::path& path, Log& log) {
    if (TTF_Init() != 0) {
        log.Error(std::string("Fonts couldn't be started: ") + TTF_GetError() + "; text shows as boxes");
        return;
    }
    std::ifstream in(path, std::ios::binary);
    std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (!in.is_open() || bytes.empty()) {
        log.Error("Font '" + path.string() + "' couldn't be read; text shows as boxes");
        return;
    }
    // SDL reads this memory in place, without a copy, so the string must stay unchanged while a
    // font is open.
    _bytes = std::move(bytes);
    // A trial opening shows whether the bytes are a font at all; if so, this size is already
    // cached.
    if (Font(16, false, false) == nullptr) {
        log.Error("Font '" + path.string() + "' couldn't be loaded: " + TTF_GetError() + "; text shows as boxes");
        _bytes.clear();
    }
}

SdlFonts::~SdlFonts() {
    // Fonts are closed before TTF_Quit, and while _bytes still exists, since members go only after
    // this body.
    for (auto& [key, font] : _fonts) TTF_CloseFont(font);
    _fonts.clear();
    if (TTF_WasInit() > 0) TTF_Quit();
}

TTF_Font* SdlFonts::Font(int pixels, bool bold, bool italic) {
    if (_bytes.empty()) return nullptr;
    const auto key = std::make_tuple(Clamped(pixels), bold, italic);
    if (const auto found = _fonts.find(key); found != _fonts.end()) return found->second;
    SDL_RWops* data = SDL_RWFromConstMem(_bytes.data(), static_cast<int>(_bytes.size()));
    // The 1 makes SDL_ttf free the stream itself, also when opening fails.
    TTF_Font* font = data != nullptr ? TTF_OpenFontRW(data, 1, std::get<0>(key)) : nullptr;
    if (font != nullptr) TTF_SetFontStyle(font, (bold ? TTF_STYLE_BOLD : 0) | (italic ? TTF_STYLE_ITALIC : 0));
    // A failure is cached as null too, so a size that won't open isn't tried again for each text.
    _fonts.emplace(key, font);
    return font;
}

float SdlFonts::Measure(std::string_view text, int pixels, bool bold, bool italic) {
    if (text.empty()) return 0.0f;
    TTF_Font* font = Font(pixels, bold, italic);
    if (font == nullptr)
        return static_cast<float>(Utf8Length(text)) * BOX_ADVANCE * static_cast<float>(Clamped(pixels));
    int width = 0;
    int height = 0;
    // SDL_ttf wants a terminated string, which a string_view doesn't promise; hence the copy.
    TTF_SizeUTF8(font, std::string(text).c_str(), &width, &height);
    return static_cast<float>(width);
}

float SdlFonts::LineHeight(int pixels) {
    TTF_Font* font = Font(pixels, false, false);
    // The 1.2 is the same factor as for the height of the box picture in Render.
    return font != nullptr ? static_cast<float>(TTF_FontLineSkip(font)) : 1.2f * static_cast<float>(Clamped(pixels));
}

SDL_Surface* SdlFonts::Render(std::string_view text, int pixels, bool bold, bool italic) {
    if (text.empty()) return nullptr;
    if (TTF_Font* font = Font(pixels, bold, italic))
        return TTF_RenderUTF8_Blended(font, std::string(text).c_str(), SDL_Color{255, 255, 255, 255});
    // The stand-in: an outlined box per character, spaces left blank.
    const int size = Clamped(pixels);
    // At 16 pixels the advance is 9, the height 19 and the box 11, which puts its top at 4.
    const auto advance = static_cast<int>(BOX_ADVANCE * static_cast<float>(size));
    const int count = static_cast<int>(Utf8Length(text));
    const int height = static_cast<int>(1.2f * static_cast<float>(size));
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, std::max(1, advance * count), height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (surface == nullptr) return nullptr;
    // Clear white, not clear black: the colour is the same everywhere and only alpha differs.
    SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, 255, 255, 255, 0));
    const Uint32 white = SDL_MapRGBA(surface->format, 255, 255, 255, 255);
    const int boxHeight = static_cast<int>(BOX_HEIGHT * static_cast<float>(size));
    const int top = (height - boxHeight) / 2;
    int index = -1;
    for (const char byte : text) {
        // Such bytes continue a UTF-8 character, so "é", two bytes long, gets one box.
        if ((static_cast<unsigned char>(byte) & 0xC0u) == 0x80u) continue;  // inside a character
        ++index;
        if (byte == ' ') continue;
        const int x = index * advance + 1;
        // One pixel stays free on each side: an advance of 9 leaves a box 7 wide.
        const int w = std::max(1, advance - 2);
        const SDL_Rect edges[] = {
            {x, top, w, 1}, {x, top + boxHeight - 1, w, 1}, {x, top, 1, boxHeight}, {x + w - 1, top, 1, boxHeight}};
        SDL_FillRects(surface, edges, 4, white);
    }
    return surface;
}

}  // namespace Platform
