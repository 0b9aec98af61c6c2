/*
 * Draws a DrawList on the page's canvas through the PimWeb script. Draw runs the commands in order
 * between begin and end, so a clip holds for the quads and labels after it until the next one.
 * Textures are uploaded on first use and known to the page by id; label layouts are kept by a key
 * of all that shapes them. After each list, ForgetUnused drops textures whose owner is gone and
 * layouts left undrawn for too long.
 */
#include "platform/backends/web/WebCanvas.h"

#include <emscripten.h>

#include <algorithm>
#include <cmath>

namespace Platform {

namespace {

// clang-format off
EM_JS(int, pim_canvas_width, (), { return PimWeb.pixelWidth(); });
EM_JS(int, pim_canvas_height, (), { return PimWeb.pixelHeight(); });
EM_JS(void, pim_canvas_begin, (), { PimWeb.begin(); });
EM_JS(void, pim_canvas_end, (), { PimWeb.end(); });
// `rgba` arrives as a byte address, which indexes HEAPU8 directly; subarray is a view of that
// memory, not a copy.
EM_JS(void, pim_canvas_upload, (int id, const std::uint8_t* rgba, int width, int height), {
    PimWeb.upload(id, HEAPU8.subarray(rgba, rgba + width * height * 4), width, height);
});
EM_JS(void, pim_canvas_forget, (int id), { PimWeb.forget(id); });
EM_JS(void, pim_canvas_clip, (float x, float y, float w, float h), { PimWeb.clip(x, y, w, h); });
// `c` points at 8 floats, x and y for each of four corners; the shift by 2 turns its byte address
// into an index of HEAPF32.
EM_JS(void, pim_canvas_quad, (int id, const float* c, float u0, float v0, float u1, float v1, float r, float g,
                              float b, float a), {
    PimWeb.quad(id, HEAPF32.subarray(c >> 2, (c >> 2) + 8), u0, v0, u1, v1, r, g, b, a);
});
EM_JS(float, pim_canvas_measure, (const char* text, int pixels, int bold, int italic), {
    return PimWeb.measure(UTF8ToString(text), pixels, bold, italic);
});
EM_JS(void, pim_canvas_text, (const char* text, int pixels, int bold, int italic, float x, float y, float r,
                              float g, float b, float a), {
    PimWeb.text(UTF8ToString(text), pixels, bold, italic, x, y, r, g, b, a);
});
// clang-format on

// DejaVu Sans's line spacing, as the desktop's font gives it.
constexpr float LINE_SPACING = 1.164f;

}  // namespace

WebCanvas::~WebCanvas() {
    for (const auto& [key, uploaded] : _textures) pim_canvas_forget(uploaded.id);
}

int WebCanvas::PixelWidth() { return pim_canvas_width(); }

int WebCanvas::PixelHeight() { return pim_canvas_height(); }

// Returns the page's id for a texture, uploading it when it is new. 0 means it cannot be drawn: it
// has no area, or holds fewer than 4 bytes per pixel (a 2 x 2 picture needs 16). A known texture
// is not sent again, so changes to its pixels after the first upload do not show.
int WebCanvas::Upload(const std::shared_ptr<const Texture2D>& texture) {
    auto found = _textures.find(texture.get());
    // The same address may be a new picture once the old one is gone.
    if (found != _textures.end() && found->second.source.lock() == texture) return found->second.id;
    if (found != _textures.end()) {
        pim_canvas_forget(found->second.id);
        _textures.erase(found);
    }
    if (texture->width <= 0 || texture->height <= 0 ||
        texture->rgba.size() <
            static_cast<std::size_t>(texture->width) * static_cast<std::size_t>(texture->height) * 4u)
        return 0;
    const int id = _nextId++;
    pim_canvas_upload(id, texture->rgba.data(), texture->width, texture->height);
    _textures.insert_or_assign(texture.get(), Uploaded{texture, id});
    return id;
}

// Textures are held weakly, so the cache keeps none alive; an expired one only has to be dropped
// here and on the page.
void WebCanvas::ForgetUnused() {
    for (auto it = _textures.begin(); it != _textures.end();) {
        if (it->second.source.expired()) {
            pim_canvas_forget(it->second.id);
            it = _textures.erase(it);
        } else {
            ++it;
        }
    }
    // Early on, `_frame - KEEP_FRAMES` would fall below zero. After that, a layout last used in
    // frame 10 goes once `_frame` is beyond 10 + KEEP_FRAMES.
    if (_frame <= KEEP_FRAMES) return;
    for (auto it = _layouts.begin(); it != _layouts.end();)
        it = it->second.used < _frame - KEEP_FRAMES ? _layouts.erase(it) : std::next(it);
}

// Without a rect the clip is the whole screen area of the viewport, not the whole canvas.
void WebCanvas::Clip(const std::optional<Rect>& rect, const Viewport& viewport) {
    if (!rect) {
        pim_canvas_clip(viewport.origin.x, viewport.origin.y, viewport.screenSize.x * viewport.scale,
                        viewport.screenSize.y * viewport.scale);
        return;
    }
    // Screen units grow upwards and pixels downwards, so the top left pixel comes from min.x and
    // max.y. A rect turned inside out is clamped to an empty clip.
    const Vector2 a = viewport.ToPixels({rect->min.x, rect->max.y});
    const Vector2 b = viewport.ToPixels({rect->max.x, rect->min.y});
    pim_canvas_clip(a.x, a.y, std::max(0.0f, b.x - a.x), std::max(0.0f, b.y - a.y));
}

void WebCanvas::DrawQuad(const Platform::DrawQuad& quad, const Viewport& viewport) {
    if (quad.color.a <= 0.0f) return;
    const int id = quad.texture ? Upload(quad.texture) : 0;
    // Id 0 is what an untextured quad passes, so a texture that failed to upload must stop here or
    // it would show as a plain coloured one.
    if (quad.texture && id == 0) return;
    float corners[8];
    for (std::size_t i = 0; i < 4; ++i) {
        const Vector2 p = viewport.ToPixels(quad.corners[i]);
        corners[2 * i] = p.x;
        corners[2 * i + 1] = p.y;
    }
    pim_canvas_quad(id, corners, quad.uv.min.x, quad.uv.min.y, quad.uv.max.x, quad.uv.max.y, quad.color.r, quad.color.g,
                    quad.color.b, quad.color.a);
}

// Finds or makes the layout of a label and marks it as used in this frame, which keeps it from
// ForgetUnused. Whatever Parse or Lay depends on must be part of the key, or labels would share a
// wrong layout.
WebCanvas::Layout& WebCanvas::LayoutOf(const Platform::DrawText& text, int pixels, Vector2 box) {
    std::string key = text.text;
    key += '\x1f';
    // The box counts in whole pixels: widths of 100.2 and 100.4 share one layout, made for
    // whichever came first.
    key += std::to_string(pixels) + ' ' + std::to_string(std::lround(box.x)) + ' ' +
           std::to_string(std::lround(box.y)) + ' ' + std::to_string(static_cast<int>(text.alignment)) +
           (text.wrap ? " w " : " n ");
    // The colour belongs in the key because Parse is given it and the runs carry their own
    // colours.
    for (const float c : {text.color.r, text.color.g, text.color.b, text.color.a}) key += std::to_string(c) + ' ';
    auto [it, made] = _layouts.try_emplace(std::move(key));
    Layout& layout = it->second;
    if (made) {
        layout.runs = TextMarkup::Parse(text.text, text.color);
        const auto measure = [&](const TextRun& run, std::string_view piece) {
            return pim_canvas_measure(std::string(piece).c_str(), pixels, run.bold, run.italic);
        };
        // Line height is rounded up to whole pixels: text of 20 pixels gives 23.28, so 24.
        layout.pieces = TextLayout::Lay(layout.runs, measure, std::ceil(LINE_SPACING * static_cast<float>(pixels)), box,
                                        text.alignment, text.wrap);
    }
    layout.used = _frame;
    return layout;
}

// The font size is settled in canvas pixels before the layout: size 20 at scale 1 in a viewport of
// scale 1.5 is laid out and drawn at 30. Sizes that round to 0 draw nothing.
void WebCanvas::DrawText(const Platform::DrawText& text, const Viewport& viewport) {
    const int pixels = std::min(
        MAX_PIXELS, static_cast<int>(std::lround(static_cast<float>(text.fontSize) * text.scale * viewport.scale)));
    if (pixels < 1) return;
    const Vector2 topLeft = viewport.ToPixels({text.rect.min.x, text.rect.max.y});
    const Layout& layout = LayoutOf(text, pixels, text.rect.size() * viewport.scale);
    for (const TextPiece& piece : layout.pieces) {
        const TextRun& run = layout.runs[piece.run];
        // Pieces are placed from the box's top left, in pixels, and rounded to whole ones.
        pim_canvas_text(piece.text.c_str(), pixels, run.bold, run.italic, std::round(topLeft.x + piece.at.x),
                        std::round(topLeft.y + piece.at.y), run.color.r, run.color.g, run.color.b, run.color.a);
    }
}

void WebCanvas::Draw(const DrawList& list, const Viewport& viewport) {
    // Counted before drawing, so that layouts used by this list carry the current number when
    // ForgetUnused compares them.
    ++_frame;
    pim_canvas_begin();
    Clip(std::nullopt, viewport);
    for (const DrawCommand& command : list.commands) {
        if (const auto* quad = std::get_if<Platform::DrawQuad>(&command))
            DrawQuad(*quad, viewport);
        else if (const auto* text = std::get_if<Platform::DrawText>(&command))
            DrawText(*text, viewport);
        else
            Clip(std::get<DrawClip>(command).rect, viewport);
    }
    pim_canvas_end();
    ForgetUnused();
}

}  // namespace Platform
