#pragma once

#include "platform/engine/Component.h"
#include "platform/graphics/Rect.h"
#include "platform/math/Vector2.h"

namespace Platform {
class GameObject;
}

namespace Platform::Toolkit {

// Where a user-interface object sits within its parent's rectangle: its corners follow
// anchors (fractions of the parent's size) moved by offsets in layout units. The object's
// local scale shrinks or grows it around its pivot, children included.
class RectTransform : public Component {
public:
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 offsetMin{-50.0f, -50.0f};  // lower-left corner from its anchor
    Vector2 offsetMax{50.0f, 50.0f};    // upper-right corner from its anchor
    Vector2 pivot{0.5f, 0.5f};

    // Anchored at the parent's corners: stretches over the whole parent, moved by the offsets.
    void Stretch(Vector2 lowerLeftOffset = {}, Vector2 upperRightOffset = {});
    // A fixed size centred on `anchor` moved by `position`.
    void Place(Vector2 anchor, Vector2 position, Vector2 size);
};

// The resolved placement of a user-interface object: its rectangle in its own layout
// units, and how those map to the canvas (a scale and an offset per axis).
struct ResolvedRect {
    Rect local;
    Vector2 scale{1.0f, 1.0f};
    Vector2 offset{0.0f, 0.0f};

    [[nodiscard]] Vector2 ToCanvas(Vector2 p) const { return {p.x * scale.x + offset.x, p.y * scale.y + offset.y}; }
    // The rectangle as the canvas shows it.
    [[nodiscard]] Rect OnCanvas() const;
};

// Resolves `object` against its parents up to its root canvas. An object without a
// rectangle of its own spans its parent's; one outside any canvas has an empty one.
[[nodiscard]] ResolvedRect Resolve(const GameObject& object);

}  // namespace Platform::Toolkit
