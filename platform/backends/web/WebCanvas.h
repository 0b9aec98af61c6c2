#pragma once

#include "platform/graphics/DrawList.h"
#include "platform/graphics/TextLayout.h"
#include "platform/graphics/TextMarkup.h"
#include "platform/graphics/Viewport.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Platform {

// Draws a frame's draw list into the page's canvas (its 2D context, through the page's
// script): textures uploaded once by identity, text laid out by our own TextLayout on the
// browser's font measures, so lines break where they do on the desktop.
class WebCanvas {
public:
    WebCanvas() = default;
    WebCanvas(const WebCanvas&) = delete;
    WebCanvas& operator=(const WebCanvas&) = delete;
    ~WebCanvas();

    // The canvas's size in device pixels, after fitting it to the tab.
    [[nodiscard]] static int PixelWidth();
    [[nodiscard]] static int PixelHeight();

    void Draw(const DrawList& list, const Viewport& viewport);

    // Sizes of text beyond this are drawn at it, as on the desktop.
    static constexpr int MAX_PIXELS = 512;

private:
    struct Uploaded {
        std::weak_ptr<const Texture2D> source;
        int id = 0;
    };
    struct Layout {
        std::vector<TextRun> runs;
        std::vector<TextPiece> pieces;
        std::uint64_t used = 0;
    };

    int Upload(const std::shared_ptr<const Texture2D>& texture);
    void DrawQuad(const Platform::DrawQuad& quad, const Viewport& viewport);
    void DrawText(const Platform::DrawText& text, const Viewport& viewport);
    void Clip(const std::optional<Rect>& rect, const Viewport& viewport);
    Layout& LayoutOf(const Platform::DrawText& text, int pixels, Vector2 box);
    void ForgetUnused();

    std::map<const Texture2D*, Uploaded> _textures;
    std::map<std::string, Layout> _layouts;
    std::uint64_t _frame = 0;
    int _nextId = 1;

    static constexpr std::uint64_t KEEP_FRAMES = 120;
};

}  // namespace Platform
