#include "platform/backends/sdl/SdlPictureRenderer.h"

#include "platform/graphics/Viewport.h"

#include <cstring>

namespace Platform {

std::unique_ptr<SdlPictureRenderer> SdlPictureRenderer::Create(int width, int height, SdlFonts& fonts,
                                                               std::string& error) {
    // RGBA32 is the byte order R, G, B, A in memory on any machine, as Texture2D keeps it.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (surface == nullptr) {
        error = SDL_GetError();
        return nullptr;
    }
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    if (renderer == nullptr) {
        error = SDL_GetError();
        SDL_FreeSurface(surface);
        return nullptr;
    }
    return std::unique_ptr<SdlPictureRenderer>(new SdlPictureRenderer(surface, renderer, fonts));
}

SdlPictureRenderer::SdlPictureRenderer(SDL_Surface* surface, SDL_Renderer* renderer, SdlFonts& fonts)
    : _surface(surface), _renderer(renderer) {
    _drawing.emplace(renderer, fonts);
}

SdlPictureRenderer::~SdlPictureRenderer() {
    _drawing.reset();  // its textures belong to the renderer
    SDL_DestroyRenderer(_renderer);
    SDL_FreeSurface(_surface);
}

Texture2D SdlPictureRenderer::Render(const DrawList& list) {
    _drawing->Draw(list, Viewport::Fit(list.screenSize, _surface->w, _surface->h));
    SDL_RenderFlush(_renderer);
    Texture2D picture;
    picture.width = _surface->w;
    picture.height = _surface->h;
    picture.rgba.resize(static_cast<std::size_t>(picture.width) * static_cast<std::size_t>(picture.height) * 4u);
    SDL_LockSurface(_surface);
    for (int y = 0; y < picture.height; ++y)
        std::memcpy(&picture.rgba[static_cast<std::size_t>(y) * static_cast<std::size_t>(picture.width) * 4u],
                    static_cast<const std::uint8_t*>(_surface->pixels) +
                        static_cast<std::ptrdiff_t>(y) * _surface->pitch,
                    static_cast<std::size_t>(picture.width) * 4u);
    SDL_UnlockSurface(_surface);
    // The frame is opaque: what the renderer left in alpha is no part of the picture.
    for (std::size_t i = 3; i < picture.rgba.size(); i += 4) picture.rgba[i] = 255;
    return picture;
}

}  // namespace Platform
