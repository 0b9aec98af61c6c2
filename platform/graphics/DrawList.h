#pragma once

#include "platform/graphics/Color.h"
#include "platform/graphics/Rect.h"
#include "platform/graphics/TextAnchor.h"
#include "platform/graphics/Texture2D.h"
#include "platform/math/Vector2.h"

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace Platform {

// What one frame shows, in screen units (the reference frame, origin at the lower left),
// back to front. The scene builds it; a renderer (SDL on screen, or into a picture) only
// carries it out, so what is drawn does not depend on where.
struct DrawQuad {
    // Lower-left, lower-right, upper-right, upper-left, as the quad's own axes run:
    // rotated or mirrored quads keep their corners' roles.
    std::array<Vector2, 4> corners;
    // A solid quad when empty.
    std::shared_ptr<const Texture2D> texture;
    // The part of the texture shown, in fractions of its size from its top-left corner.
    Rect uv{{0.0f, 0.0f}, {1.0f, 1.0f}};
    Color color = Color::White();  // tints the texture
    bool operator==(const DrawQuad&) const = default;
};

struct DrawText {
    Rect rect;           // screen units, axis-aligned
    float scale = 1.0f;  // of the object: grows or shrinks the font with its panel
    int fontSize = 24;   // layout units
    TextAnchor alignment = TextAnchor::MiddleCenter;
    bool wrap = true;  // break lines at spaces to fit the rectangle's width
    std::string text;  // with its colour markup
    Color color = Color::White();
    bool operator==(const DrawText&) const = default;
};

// Everything after this is cut to `rect` (none: to the whole screen).
struct DrawClip {
    std::optional<Rect> rect;
    bool operator==(const DrawClip&) const = default;
};

using DrawCommand = std::variant<DrawQuad, DrawText, DrawClip>;

struct DrawList {
    Vector2 screenSize{1280.0f, 720.0f};
    std::vector<DrawCommand> commands;
    // Equal lists draw the same picture (textures compared by identity).
    bool operator==(const DrawList&) const = default;
};

}  // namespace Platform
