/*
 * Walks the children once with a running top edge, rewriting the anchors and offsets of those it
 * places, then sizes its own rectangle from where that edge ended.
 */
#include "platform/toolkit/VerticalLayoutGroup.h"

#include "platform/engine/GameObject.h"
#include "platform/toolkit/LayoutElement.h"
#include "platform/toolkit/RectTransform.h"

namespace Platform::Toolkit {

void VerticalLayoutGroup::Arrange() {
    float top = -padding;
    int placed = 0;
    for (GameObject* child : gameObject().children()) {
        if (!child->activeSelf() || child->IsPendingDestroy()) continue;
        auto* rect = child->GetComponent<RectTransform>();
        const auto* element = child->GetComponent<LayoutElement>();
        if (rect == nullptr || (element != nullptr && element->ignoreLayout)) continue;
        // The offsets written below differ by this same height, so running again next frame gives
        // the same result.
        float height = rect->offsetMax.y - rect->offsetMin.y;
        if (element != nullptr && element->preferredHeight >= 0.0f) height = element->preferredHeight;
        if (placed++ > 0) top -= spacing;
        rect->anchorMin = {0.0f, 1.0f};
        rect->anchorMax = {1.0f, 1.0f};
        rect->offsetMin = {padding, top - height};
        rect->offsetMax = {-padding, top};
        top -= height;
    }
    // Content hung from a single height grows with its children, so a scroll view can
    // scroll over all of them.
    auto* own = gameObject().GetComponent<RectTransform>();
    // Padding 10, spacing 5 and two children of 30 leave top at -75, so the bottom lies 85 below
    // offsetMax.y. An object stretched vertically keeps its height.
    if (own != nullptr && own->anchorMin.y == own->anchorMax.y) own->offsetMin.y = own->offsetMax.y + top - padding;
}

}  // namespace Platform::Toolkit
