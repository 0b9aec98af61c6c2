#pragma once

#include "platform/engine/Component.h"
#include "platform/signal/Connection.h"
#include "platform/toolkit/Button.h"

#include <functional>

namespace Kelvo::Framework::Managers {

// The press action that a recommendations fill put on a slot's button. Online and
// installed-app fills share the slots' buttons, so the action sits on the button's object:
// each fill replaces the one before it, whoever made that one, and bindings made in the
// scene stay.
class RecommendationPressAction : public Platform::Component {
public:
    static void Set(Platform::Toolkit::Button& button, std::function<void()> action);

private:
    Platform::Connection _action;
};

}  // namespace Kelvo::Framework::Managers
