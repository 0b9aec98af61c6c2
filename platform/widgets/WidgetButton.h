#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/signal/Signal.h"

namespace Platform {

// Turns the click notification "OnClick" of its object into its onClick actions.
class WidgetButton : public Behaviour {
public:
    [[nodiscard]] Signal<>& onClick() noexcept { return _onClick; }
    void OnCreated() override;

private:
    Signal<> _onClick;
};

}  // namespace Platform
