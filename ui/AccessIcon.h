#pragma once

#include "ui/PimAppUI.h"

namespace Kelvo::Framework::UI {

// The spinner that says a request runs; nothing happens without a UI root.
inline void SetAccessIcon(bool enabled) {
    if (auto* ui = PimAppUI::Instance()) ui->SetAccessIconEnabled(enabled);
}

}  // namespace Kelvo::Framework::UI
