#pragma once

#include "platform/backends/sdl/SdlTextPainter.h"
#include "platform/graphics/DrawList.h"
#include "platform/graphics/Viewport.h"

#include <SDL.h>

#include <memory>
#include <unordered_map>

namespace Platform {

class SdlFonts;

// Carries out a draw list on an SDL renderer (a window's, or the software one of a
// picture): the bars outside the viewport stay black and nothing is drawn into them.
// Quads that are neither turned nor mirrored go through plain copies and fills, the
// others through triangles. Textures are uploaded once per picture and dropped when the
// picture is gone.
class SdlRenderer {
public:
    SdlRenderer(SDL_Renderer* renderer, SdlFonts& fonts);
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;
    ~SdlRenderer();

    // Clears the target and draws the list; presenting is the caller's.
    void Draw(const DrawList& list, const Viewport& viewport);

private:
    struct Uploaded {
        std::weak_ptr<const Texture2D> source;
        SDL_Texture* texture = nullptr;
        bool opaque = false;
    };
    Uploaded* Upload(const std::shared_ptr<const Texture2D>& texture);
    void DrawQuad(const Platform::DrawQuad& quad, const Viewport& viewport);
    void Clip(const std::optional<Rect>& rect, const Viewport& viewport);
    void ForgetUnused();

    SDL_Renderer* _renderer;
    SdlTextPainter _text;
    std::unordered_map<const Texture2D*, Uploaded> _textures;
};

}  // namespace Platform
