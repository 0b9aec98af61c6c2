/*
 * Passes the account panels' alert requests on to the alert panel of PimAppUI. That panel is
 * looked up again through popup() on each call, so an AccountAlert holds only its sheet name and
 * can exist before the UI does.
 */
#include "accounts/AccountAlert.h"

#include "localization/KelvoLanguage.h"
#include "ui/PimAppUI.h"

namespace Kelvo::Framework::UI {

std::string AccountAlert::Text(const std::string& key) const { return Localization::KelvoLanguage::Get(key, _sheet); }

AlertPanel* AccountAlert::popup() {
    auto* ui = PimAppUI::Instance();
    return ui != nullptr ? ui->alertPanel.Get() : nullptr;
}

void AccountAlert::Show(const std::string& text, EAlertType type) const {
    if (auto* alert = popup()) {
        alert->SetMessage(text, type, false);
        alert->Show(0.0f);
    }
}

void AccountAlert::Change(const std::string& text, EAlertType type, bool playSFX) const {
    if (auto* alert = popup()) alert->SetMessage(text, type, playSFX);
}

void AccountAlert::Hide() const {
    if (auto* alert = popup()) alert->Hide();
}

void AccountAlert::HideAfter(float delay) const {
    // Scheduled on the alert panel, not on the caller, so the caller may hide meanwhile.
    if (auto* alert = popup()) alert->Invoke("Hide", delay, [alert] { alert->Hide(); });
}

}  // namespace Kelvo::Framework::UI
