/*
 * Draws labels from two caches, one of parsed and laid out texts and one of rendered pieces. Draw
 * works out the size in pixels, fetches the layout, then fetches, tints and copies a picture for
 * each piece. Colour is part of a layout's key but not of a picture's, so the same word in two
 * colours shares one picture. Each lookup stamps its entry with the frame number, by which
 * EndFrame finds the old ones.
 */
#include "platform/backends/sdl/SdlTextPainter.h"

#include <algorithm>
#include <cmath>

namespace Platform {

namespace {

// Erases entries last used before the given frame; `release` runs first, while the entry still
// holds its texture.
template <class Map, class Release>
void Forget(Map& map, std::uint64_t before, Release release) {
    for (auto it = map.begin(); it != map.end();) {
        if (it->second.used < before) {
            release(it->second);
            it = map.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace

SdlTextPainter::~SdlTextPainter() {
    for (auto& [key, picture] : _pictures)
        if (picture.texture != nullptr) SDL_DestroyTexture(picture.texture);
}

void SdlTextPainter::EndFrame() {
    ++_frame;
    // The frame number is unsigned, so subtracting too early would wrap and drop everything. At
    // frame 121 the limit is 1, and entries last used in frame 0 go.
    if (_frame <= KEEP_FRAMES) return;
    const std::uint64_t before = _frame - KEEP_FRAMES;
    Forget(_layouts, before, [](Layout&) {});
    Forget(_pictures, before, [](Picture& p) {
        if (p.texture != nullptr) SDL_DestroyTexture(p.texture);
    });
}

// The key has to hold everything the layout depends on, or a label would get another's layout. Box
// sides count in whole pixels: widths of 200.2 and 200.4 share an entry.
SdlTextPainter::Layout& SdlTextPainter::LayoutOf(const DrawText& text, int pixels, Vector2 box) {
    std::string key = text.text;
    key += '\x1f';
    key += std::to_string(pixels) + ' ' + std::to_string(std::lround(box.x)) + ' ' +
           std::to_string(std::lround(box.y)) + ' ' + std::to_string(static_cast<int>(text.alignment)) +
           (text.wrap ? " w " : " n ");
    for (const float c : {text.color.r, text.color.g, text.color.b, text.color.a}) key += std::to_string(c) + ' ';
    auto [it, made] = _layouts.try_emplace(std::move(key));
    Layout& layout = it->second;
    if (made) {
        layout.runs = TextMarkup::Parse(text.text, text.color);
        const auto measure = [&](const TextRun& run, std::string_view piece) {
            return _fonts.Measure(piece, pixels, run.bold, run.italic);
        };
        layout.pieces =
            TextLayout::Lay(layout.runs, measure, _fonts.LineHeight(pixels), box, text.alignment, text.wrap);
    }
    layout.used = _frame;
    return layout;
}

// A piece that fails to render keeps its entry with a null texture, so it is not tried again on
// each frame it is drawn.
SdlTextPainter::Picture& SdlTextPainter::PictureOf(const TextRun& run, const std::string& piece, int pixels) {
    std::string key = piece;
    key += '\x1f';
    key += std::to_string(pixels) + (run.bold ? "b" : "") + (run.italic ? "i" : "");
    auto [it, made] = _pictures.try_emplace(std::move(key));
    Picture& picture = it->second;
    if (made) {
        if (SDL_Surface* surface = _fonts.Render(piece, pixels, run.bold, run.italic)) {
            picture.texture = SDL_CreateTextureFromSurface(_renderer, surface);
            picture.width = surface->w;
            picture.height = surface->h;
            SDL_FreeSurface(surface);
            if (picture.texture != nullptr) SDL_SetTextureBlendMode(picture.texture, SDL_BLENDMODE_BLEND);
        }
    }
    picture.used = _frame;
    return picture;
}

void SdlTextPainter::Draw(const DrawText& text, const Viewport& viewport) {
    // Font size 20 at label scale 1 and viewport scale 1.5 gives 30 pixels; what rounds to 0 is
    // not drawn.
    const int pixels = static_cast<int>(std::lround(static_cast<float>(text.fontSize) * text.scale * viewport.scale));
    if (pixels < 1) return;
    const Vector2 topLeft = viewport.ToPixels({text.rect.min.x, text.rect.max.y});
    const Vector2 box = text.rect.size() * viewport.scale;
    // The same cap applies here and to the pictures below, so pieces are measured at the size they
    // are rendered.
    const Layout& layout = LayoutOf(text, std::min(pixels, SdlFonts::MAX_PIXELS), box);
    for (const TextPiece& piece : layout.pieces) {
        const TextRun& run = layout.runs[piece.run];
        const Picture& picture = PictureOf(run, piece.text, std::min(pixels, SdlFonts::MAX_PIXELS));
        if (picture.texture == nullptr) continue;
        const auto channel = [](float v) {
            return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
        };
        // Set before each copy, because another run may have left its own tint on the shared
        // picture.
        SDL_SetTextureColorMod(picture.texture, channel(run.color.r), channel(run.color.g), channel(run.color.b));
        SDL_SetTextureAlphaMod(picture.texture, channel(run.color.a));
        // Whole pixel positions with the picture's own size copy it one to one, which keeps the
        // glyphs sharp.
        const SDL_FRect to{std::round(topLeft.x + piece.at.x), std::round(topLeft.y + piece.at.y),
                           static_cast<float>(picture.width), static_cast<float>(picture.height)};
        SDL_RenderCopyF(_renderer, picture.texture, nullptr, &to);
    }
}

}  // namespace Platform
