#include "accounts/AgeFieldBehaviour.h"

#include "platform/engine/Engine.h"
#include "platform/toolkit/RectTransform.h"

namespace Kelvo::Framework::UI {

void AgeFieldBehaviour::OnActivated() {
    if (engine().system().platform != Platform::RuntimePlatform::IPhonePlayer) return;
    if (recoverPasswordAnswerField)
        if (auto* rect = recoverPasswordAnswerField->gameObject().GetComponent<Platform::Toolkit::RectTransform>())
            rect->offsetMax.x = ANSWER_RIGHT_OFFSET;
    if (ageField) {
        // Hidden before it is filled, so the age check takes the "0" for no age typed.
        ageField->gameObject().SetActive(false);
        ageField->SetText("0");
    }
}

}  // namespace Kelvo::Framework::UI
