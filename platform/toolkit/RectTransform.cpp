/*
 * Turns anchors, offsets, pivots and local scale into rectangles on the canvas. Resolve recurses
 * up to the root canvas and builds the result on the way back, each level placing its rectangle in
 * its parent's unscaled units and combining its scale with the parent's mapping. Nothing is
 * cached, so each call costs one step per ancestor.
 */
#include "platform/toolkit/RectTransform.h"

#include "platform/engine/GameObject.h"
#include "platform/toolkit/Canvas.h"

#include <algorithm>

namespace Platform::Toolkit {

void RectTransform::Stretch(Vector2 lowerLeftOffset, Vector2 upperRightOffset) {
    anchorMin = {0.0f, 0.0f};
    anchorMax = {1.0f, 1.0f};
    offsetMin = lowerLeftOffset;
    offsetMax = upperRightOffset;
}

void RectTransform::Place(Vector2 anchor, Vector2 position, Vector2 size) {
    anchorMin = anchor;
    anchorMax = anchor;
    // With both anchors on one point the parent's size drops out: position (10, 0) and size (100,
    // 40) give offsets (-40, -20) and (60, 20).
    offsetMin = position - size * 0.5f;
    offsetMax = position + size * 0.5f;
}

Rect ResolvedRect::OnCanvas() const {
    const Vector2 a = ToCanvas(local.min);
    const Vector2 b = ToCanvas(local.max);
    // A negative scale swaps the mapped corners, so they are put in order again.
    return {{std::min(a.x, b.x), std::min(a.y, b.y)}, {std::max(a.x, b.x), std::max(a.y, b.y)}};
}

ResolvedRect Resolve(const GameObject& object) {
    const auto* canvas = object.GetComponent<Canvas>();
    GameObject* parent = object.parent();
    // A canvas nested under another one falls through and is laid out like any other object.
    if (canvas != nullptr && (parent == nullptr || parent->GetComponentInParent<Canvas>() == nullptr))
        return {Rect{{0.0f, 0.0f}, canvas->referenceSize}, {1.0f, 1.0f}, {0.0f, 0.0f}};
    if (parent == nullptr) return {};

    const ResolvedRect outer = Resolve(*parent);
    ResolvedRect self = outer;
    Vector2 pivotFraction{0.5f, 0.5f};
    if (const auto* rect = object.GetComponent<RectTransform>()) {
        const Vector2 size = outer.local.size();
        const Vector2 base = outer.local.min;
        self.local.min = {base.x + rect->anchorMin.x * size.x + rect->offsetMin.x,
                          base.y + rect->anchorMin.y * size.y + rect->offsetMin.y};
        self.local.max = {base.x + rect->anchorMax.x * size.x + rect->offsetMax.x,
                          base.y + rect->anchorMax.y * size.y + rect->offsetMax.y};
        pivotFraction = rect->pivot;
    }
    const Vector2 pivot{self.local.min.x + pivotFraction.x * self.local.width(),
                        self.local.min.y + pivotFraction.y * self.local.height()};
    const Vector3& s = object.transform().localScale;
    // Scaling about the pivot (x -> pivot + s (x - pivot)), then the parent's mapping.
    self.scale = {outer.scale.x * s.x, outer.scale.y * s.y};
    // With an unscaled parent, pivot x 50 and scale 0.5 give an offset of 25: local 50 stays at 50
    // while local 0 moves to 25.
    self.offset = outer.ToCanvas({pivot.x - s.x * pivot.x, pivot.y - s.y * pivot.y});
    return self;
}

}  // namespace Platform::Toolkit
