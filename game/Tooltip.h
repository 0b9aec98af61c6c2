#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"
#include "platform/widgets/WidgetPanel.h"

// A tooltip panel shown or hidden at once through its panel's alpha. One named
// "Tooltip_norm" starts hidden, every other one shown.
class Tooltip : public Platform::Behaviour {
public:
    Platform::Ref<Platform::WidgetPanel> panel;
    bool state = false;

    // Toggles.
    void Show();
    void ShowAlpha();
    void Hide();
    void OnCreated() override;
};
