/*
 * Derives the content's vertical offsets from the scrollbar's value and reports back the share
 * that fits, changing nothing unless both references are set.
 */
#include "platform/toolkit/ScrollRect.h"

#include "platform/engine/GameObject.h"
#include "platform/toolkit/RectTransform.h"
#include "platform/toolkit/Scrollbar.h"

#include <algorithm>

namespace Platform::Toolkit {

void ScrollRect::Apply() {
    RectTransform* rect = content.Get();
    Scrollbar* bar = verticalScrollbar.Get();
    if (rect == nullptr || bar == nullptr) return;
    const float viewport = Resolve(gameObject()).local.height();
    const float height = rect->offsetMax.y - rect->offsetMin.y;
    const float hidden = std::max(0.0f, height - viewport);
    rect->anchorMin.y = rect->anchorMax.y = 1.0f;
    // Content 300 high in a viewport of 100 hides 200, so value 1 gives offset 0 and value 0.25
    // gives 150.
    rect->offsetMax.y = hidden * (1.0f - bar->value());
    rect->offsetMin.y = rect->offsetMax.y - height;
    bar->SetSize(height > 0.0f ? std::min(1.0f, viewport / height) : 1.0f);
}

}  // namespace Platform::Toolkit
