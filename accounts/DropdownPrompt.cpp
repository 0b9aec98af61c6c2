/*
 * Closes the dropdown's list, drops its options and has the caption localized again; callers add
 * the new options afterwards, so Reset has to come first.
 */
#include "accounts/DropdownPrompt.h"

#include "localization/KelvoLocalize.h"
#include "platform/engine/GameObject.h"
#include "platform/toolkit/Dropdown.h"
#include "platform/toolkit/Text.h"

namespace Kelvo::Framework::UI {

void DropdownPrompt::Reset(Platform::Toolkit::Dropdown& dropdown) {
    dropdown.Hide();
    dropdown.ClearOptions();
    if (auto* caption = dropdown.captionText.Get())
        if (auto* localize = caption->gameObject().GetComponent<Localization::KelvoLocalize>()) localize->Localize();
}

}  // namespace Kelvo::Framework::UI
