#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"

namespace Platform::Toolkit {

class RectTransform;
class Scrollbar;

// A vertical scroll area: its content, hung from the top of the object, moves with the
// scrollbar so that value 1 shows the content's beginning and 0 its end; the scrollbar's
// handle shows how much of the content fits.
class ScrollRect : public Behaviour {
public:
    Ref<RectTransform> content;
    Ref<Scrollbar> verticalScrollbar;

    void OnFrame() override { Apply(); }
    void Apply();
};

}  // namespace Platform::Toolkit
