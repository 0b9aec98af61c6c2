#pragma once

#include "ui/PimAppUI.h"

namespace Kelvo::Framework::Managers {

// The spinner that says a request runs; nothing happens without a UI root.
inline void SetAccessIcon(bool enabled) {
    if (auto* ui = UI::PimAppUI::Instance()) ui->SetAccessIconEnabled(enabled);
}

}  // namespace Kelvo::Framework::Managers
