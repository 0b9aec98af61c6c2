#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"
#include "platform/toolkit/InputField.h"

namespace Kelvo::Framework::UI {

// On the iOS player the registration asks no age: each time its object becomes active it
// hides the age field, which then holds "0" for the service, and widens the answer field
// into the room left.
class AgeFieldBehaviour : public Platform::Behaviour {
public:
    static constexpr float ANSWER_RIGHT_OFFSET = -20.0f;

    // Scene-configured.
    Platform::Ref<Platform::Toolkit::InputField> ageField;
    Platform::Ref<Platform::Toolkit::InputField> recoverPasswordAnswerField;

    void OnActivated() override;
};

}  // namespace Kelvo::Framework::UI
