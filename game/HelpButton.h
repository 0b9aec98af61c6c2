#pragma once

#include "platform/engine/Behaviour.h"

// The help button's action: every tooltip of the scene shows if hidden and hides if shown.
class HelpButton : public Platform::Behaviour {
public:
    void ToggleTooltips();
};
