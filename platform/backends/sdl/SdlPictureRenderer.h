#pragma once

#include "platform/backends/sdl/SdlRenderer.h"
#include "platform/graphics/DrawList.h"
#include "platform/graphics/Texture2D.h"

#include <SDL.h>

#include <memory>
#include <optional>
#include <string>

namespace Platform {

class SdlFonts;

// Draws frames into pictures in memory with SDL's software renderer: no display, no
// window, the same drawing as on screen.
class SdlPictureRenderer {
public:
    // None, with the reason in `error`, when SDL cannot make the surface or its renderer.
    [[nodiscard]] static std::unique_ptr<SdlPictureRenderer> Create(int width, int height, SdlFonts& fonts,
                                                                    std::string& error);
    SdlPictureRenderer(const SdlPictureRenderer&) = delete;
    SdlPictureRenderer& operator=(const SdlPictureRenderer&) = delete;
    ~SdlPictureRenderer();

    // The frame fitted into the picture, as a window of this size would show it.
    [[nodiscard]] Texture2D Render(const DrawList& list);

private:
    SdlPictureRenderer(SDL_Surface* surface, SDL_Renderer* renderer, SdlFonts& fonts);

    SDL_Surface* _surface;
    SDL_Renderer* _renderer;
    std::optional<SdlRenderer> _drawing;
};

}  // namespace Platform
