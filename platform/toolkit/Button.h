#pragma once

#include "platform/signal/Signal.h"
#include "platform/toolkit/Selectable.h"

namespace Platform::Toolkit {

// A control that runs its press actions when it is clicked while interactable. Each
// action connected to onClick has its own connection: whoever set one can replace or drop
// exactly that one; a binding meant to last as long as the button releases its handle.
// A press on a button switched off by its own flag (not by a group above, which takes
// input away on purpose) runs onRefused, so that a form can say what it still misses.
class Button : public Selectable, public IPointerClickHandler {
public:
    Signal<> onClick;
    Signal<> onRefused;

    // A click or its key: onClick, or onRefused.
    void Press();
    void OnPointerClick(PointerEventData& eventData) override;
};

}  // namespace Platform::Toolkit
