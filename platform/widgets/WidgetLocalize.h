#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/signal/Connection.h"

#include <string>

namespace Platform {

// Keeps the label on its object showing the text of `key` in the widget package's current
// language, from its activation on and at every change of language.
class WidgetLocalize : public Behaviour {
public:
    std::string key;

    void OnActivated() override;
    void OnDeactivated() override;

private:
    void Show();
    Connection _changed;
};

}  // namespace Platform
