/*
 * Finds a widget's place on screen by adding up local positions along the parent chain, then
 * builds its rectangle around that centre.
 */
#include "platform/widgets/Widget.h"

#include "platform/engine/GameObject.h"
#include "platform/widgets/ScrollView.h"

#include <cmath>

namespace Platform {

Vector2 Widget::screenCenter() const {
    Vector2 at;
    for (const GameObject* o = &gameObject(); o != nullptr; o = o->parent()) {
        at = at + Vector2{o->transform().localPosition.x, o->transform().localPosition.y};
        // A scroll view on the widget's own object shifts its descendants, not itself.
        if (o == &gameObject()) continue;
        if (const auto* scroll = o->GetComponent<ScrollView>()) at.x -= scroll->scrollX();
    }
    return at;
}

Widget::Rect Widget::screenRect() const {
    const Vector2 c = screenCenter();
    const auto& scale = gameObject().transform().localScale;
    // The absolute value keeps a mirrored object, with negative scale, from swapping the
    // rectangle's edges.
    const float halfW = size.x * std::abs(scale.x) * 0.5f;
    const float halfH = size.y * std::abs(scale.y) * 0.5f;
    return {c.x - halfW, c.y - halfH, c.x + halfW, c.y + halfH};
}

}  // namespace Platform
