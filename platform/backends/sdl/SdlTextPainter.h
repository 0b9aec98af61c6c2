#pragma once

#include "platform/backends/sdl/SdlFonts.h"
#include "platform/graphics/DrawList.h"
#include "platform/graphics/TextLayout.h"
#include "platform/graphics/Viewport.h"

#include <SDL.h>

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace Platform {

// Draws labels: their markup parsed into runs, laid out in their box and drawn piece by
// piece. Layouts and the pictures of pieces are kept while they are in use, so a label
// that does not change costs one lookup a frame; what has not been drawn for
// KEEP_FRAMES frames is let go.
class SdlTextPainter {
public:
    SdlTextPainter(SDL_Renderer* renderer, SdlFonts& fonts) : _renderer(renderer), _fonts(fonts) {}
    SdlTextPainter(const SdlTextPainter&) = delete;
    SdlTextPainter& operator=(const SdlTextPainter&) = delete;
    ~SdlTextPainter();

    void Draw(const DrawText& text, const Viewport& viewport);
    // Once a frame, after drawing: forgets what went unused.
    void EndFrame();

    static constexpr std::uint64_t KEEP_FRAMES = 120;

private:
    struct Layout {
        std::vector<TextRun> runs;
        std::vector<TextPiece> pieces;
        std::uint64_t used = 0;
    };
    struct Picture {
        SDL_Texture* texture = nullptr;
        int width = 0;
        int height = 0;
        std::uint64_t used = 0;
    };
    Layout& LayoutOf(const DrawText& text, int pixels, Vector2 box);
    Picture& PictureOf(const TextRun& run, const std::string& piece, int pixels);

    SDL_Renderer* _renderer;
    SdlFonts& _fonts;
    std::unordered_map<std::string, Layout> _layouts;
    std::unordered_map<std::string, Picture> _pictures;
    std::uint64_t _frame = 0;
};

}  // namespace Platform
