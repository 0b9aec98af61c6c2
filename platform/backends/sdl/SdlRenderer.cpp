/*
 * Turns a draw list into SDL calls in list order, so later commands cover earlier ones. Draw drops
 * textures whose pictures are gone, clears the target to black and clips to the viewport's frame
 * before it runs the first command. Quads get their texture from a cache keyed by the picture's
 * address; labels go to the text painter, which draws on the same SDL renderer. A clip command
 * holds for everything after it until the next one.
 */
#include "platform/backends/sdl/SdlRenderer.h"

#include <algorithm>
#include <cmath>

namespace Platform {

namespace {

Uint8 Channel(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

SDL_Color ToSdl(const Color& c) { return {Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a)}; }

}  // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, SdlFonts& fonts) : _renderer(renderer), _text(renderer, fonts) {}

// The SDL renderer must still exist here, because destroying it frees its textures too.
SdlRenderer::~SdlRenderer() {
    for (auto& [key, uploaded] : _textures) SDL_DestroyTexture(uploaded.texture);
}

// Finds or makes the SDL texture for a picture, or gives null when there is none to draw. The
// cache compares only the picture's identity, so pixels changed in place after the upload are not
// picked up. The pointer returned holds until its entry is erased.
SdlRenderer::Uploaded* SdlRenderer::Upload(const std::shared_ptr<const Texture2D>& texture) {
    auto found = _textures.find(texture.get());
    // The same address may be a new picture once the old one is gone.
    if (found != _textures.end() && found->second.source.lock() == texture) return &found->second;
    // An entry left by an earlier picture at this address: its texture is freed before the entry
    // goes, or nothing would point to it any more.
    if (found != _textures.end()) {
        SDL_DestroyTexture(found->second.texture);
        _textures.erase(found);
    }
    // SDL_UpdateTexture reads width * 4 bytes for each row, so a shorter buffer would be read past
    // its end: 2 x 2 pixels need 16 bytes. Nothing is cached on refusal, so the next draw checks
    // again.
    if (texture->width <= 0 || texture->height <= 0 ||
        texture->rgba.size() <
            static_cast<std::size_t>(texture->width) * static_cast<std::size_t>(texture->height) * 4u)
        return nullptr;
    SDL_Texture* made =
        SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, texture->width, texture->height);
    if (made == nullptr) return nullptr;
    SDL_UpdateTexture(made, nullptr, texture->rgba.data(), texture->width * 4);
    SDL_SetTextureScaleMode(made, SDL_ScaleModeLinear);
    // Looks at each fourth byte, the alpha, and stops at the first that is not 255. DrawQuad can
    // then leave blending off for solid pictures.
    bool opaque = true;
    for (std::size_t i = 3; i < texture->rgba.size() && opaque; i += 4) opaque = texture->rgba[i] == 255;
    return &_textures.insert_or_assign(texture.get(), Uploaded{texture, made, opaque}).first->second;
}

void SdlRenderer::ForgetUnused() {
    for (auto it = _textures.begin(); it != _textures.end();) {
        if (it->second.source.expired()) {
            SDL_DestroyTexture(it->second.texture);
            it = _textures.erase(it);
        } else {
            ++it;
        }
    }
}

void SdlRenderer::Clip(const std::optional<Rect>& rect, const Viewport& viewport) {
    const SDL_Rect frame{static_cast<int>(viewport.origin.x), static_cast<int>(viewport.origin.y),
                         static_cast<int>(std::lround(viewport.screenSize.x * viewport.scale)),
                         static_cast<int>(std::lround(viewport.screenSize.y * viewport.scale))};
    if (!rect) {
        SDL_RenderSetClipRect(_renderer, &frame);
        return;
    }
    const Vector2 a = viewport.ToPixels({rect->min.x, rect->max.y});
    const Vector2 b = viewport.ToPixels({rect->max.x, rect->min.y});
    const SDL_Rect wanted{static_cast<int>(std::lround(a.x)), static_cast<int>(std::lround(a.y)),
                          static_cast<int>(std::lround(b.x - a.x)), static_cast<int>(std::lround(b.y - a.y))};
    SDL_Rect clip{};
    // An empty clip would mean no clip at all to SDL: keep a one-pixel one off the frame instead.
    if (SDL_IntersectRect(&frame, &wanted, &clip) == SDL_FALSE) clip = {-1, -1, 1, 1};
    SDL_RenderSetClipRect(_renderer, &clip);
}

// Corners run from the lower left through lower right and upper right to the upper left. A fully
// transparent quad, or one whose picture cannot be uploaded, draws nothing.
void SdlRenderer::DrawQuad(const Platform::DrawQuad& quad, const Viewport& viewport) {
    if (quad.color.a <= 0.0f) return;
    const auto& c = quad.corners;
    Uploaded* texture = quad.texture ? Upload(quad.texture) : nullptr;
    if (quad.texture && texture == nullptr) return;
    const bool blend = quad.color.a < 1.0f || (texture != nullptr && !texture->opaque);
    const SDL_BlendMode mode = blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE;
    const SDL_Color color = ToSdl(quad.color);

    // The comparisons are exact, so even a slight turn takes the triangle path; the last two tests
    // send mirrored quads there as well.
    const bool upright = c[0].y == c[1].y && c[2].y == c[3].y && c[0].x == c[3].x && c[1].x == c[2].x &&
                         c[1].x > c[0].x && c[3].y > c[0].y;
    if (upright) {
        const Vector2 topLeft = viewport.ToPixels(c[3]);
        const Vector2 bottomRight = viewport.ToPixels(c[1]);
        const SDL_FRect to{topLeft.x, topLeft.y, bottomRight.x - topLeft.x, bottomRight.y - topLeft.y};
        if (texture == nullptr) {
            SDL_SetRenderDrawBlendMode(_renderer, mode);
            SDL_SetRenderDrawColor(_renderer, color.r, color.g, color.b, color.a);
            SDL_RenderFillRectF(_renderer, &to);
            return;
        }
        const auto w = static_cast<float>(quad.texture->width);
        const auto h = static_cast<float>(quad.texture->height);
        // The source part is rounded to whole texels: uv.x from 0.25 to 0.75 on a picture 64 wide
        // starts at 16 and is 32 wide.
        const SDL_Rect from{
            static_cast<int>(std::lround(quad.uv.min.x * w)), static_cast<int>(std::lround(quad.uv.min.y * h)),
            static_cast<int>(std::lround(quad.uv.width() * w)), static_cast<int>(std::lround(quad.uv.height() * h))};
        SDL_SetTextureBlendMode(texture->texture, mode);
        SDL_SetTextureColorMod(texture->texture, color.r, color.g, color.b);
        SDL_SetTextureAlphaMod(texture->texture, color.a);
        SDL_RenderCopyF(_renderer, texture->texture, &from, &to);
        return;
    }
    // Texture rows run from the top: the quad's upper corners take the top of its part.
    const Vector2 uv[4] = {{quad.uv.min.x, quad.uv.max.y}, quad.uv.max, {quad.uv.max.x, quad.uv.min.y}, quad.uv.min};
    SDL_Vertex vertices[4];
    for (int i = 0; i < 4; ++i) {
        const Vector2 p = viewport.ToPixels(c[i]);
        vertices[i] = {{p.x, p.y}, color, {uv[i].x, uv[i].y}};
    }
    // Two triangles that share the diagonal from the lower left to the upper right corner.
    static constexpr int INDICES[6] = {0, 1, 2, 0, 2, 3};
    if (texture != nullptr) {
        SDL_SetTextureBlendMode(texture->texture, mode);
        // The tint is in the vertex colours on this path, so the modulation an earlier plain copy
        // left on the cached texture is set back to neutral.
        SDL_SetTextureColorMod(texture->texture, 255, 255, 255);
        SDL_SetTextureAlphaMod(texture->texture, 255);
    } else {
        SDL_SetRenderDrawBlendMode(_renderer, mode);
    }
    SDL_RenderGeometry(_renderer, texture != nullptr ? texture->texture : nullptr, vertices, 4, INDICES, 6);
}

void SdlRenderer::Draw(const DrawList& list, const Viewport& viewport) {
    ForgetUnused();
    SDL_RenderSetClipRect(_renderer, nullptr);
    SDL_SetRenderDrawColor(_renderer, 0, 0, 0, 255);
    SDL_RenderClear(_renderer);
    // Set before any command, so that a list without clips also leaves the bars black.
    Clip(std::nullopt, viewport);
    for (const DrawCommand& command : list.commands) {
        if (const auto* quad = std::get_if<Platform::DrawQuad>(&command)) {
            DrawQuad(*quad, viewport);
        } else if (const auto* text = std::get_if<DrawText>(&command)) {
            _text.Draw(*text, viewport);
        } else if (const auto* clip = std::get_if<DrawClip>(&command)) {
            Clip(clip->rect, viewport);
        }
    }
    // Ages the text caches by one frame, so each call of Draw counts as a frame there.
    _text.EndFrame();
}

}  // namespace Platform
