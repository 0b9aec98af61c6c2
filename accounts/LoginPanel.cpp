/*
 * Logs the player in with the typed name and password, shows progress and outcome in the alert
 * popup, and decides what starts once the panel has hidden. Login starts the task, whose reply
 * comes back through GetUserSessionHandler. A successful reply, Close and HandOver record what is
 * to follow in initialize and internetAvailable; OnHide reads them, so they must be set before the
 * panel hides. A refused login changes neither and leaves the panel open.
 */
#include "accounts/LoginPanel.h"

#include "accounts/PasswordResetPanel.h"
#include "accounts/RegisterPanel.h"
#include "core/PimApp.h"
#include "engagement/TrophiesPanel.h"
#include "localization/KelvoLanguage.h"
#include "ui/PimAppUI.h"

namespace Kelvo::Framework::UI {

using Localization::KelvoLanguage;
using Managers::PimApp;

namespace {

constexpr float HANDOVER_DELAY = 0.5f;

std::string Text(const std::string& key) { return KelvoLanguage::Get(key, LoginPanel::SHEET); }

}  // namespace

void LoginPanel::ValidateUserPassword(const std::string& /*ignored*/) {
    if (!loginButton) return;
    loginButton->interactable =
        userNameField && passwordField && !userNameField->text().empty() && !passwordField->text().empty();
}

// The name is tested first, so with both fields empty only MISSING_USERNAME is reported. With both
// filled it returns without touching the popup.
void LoginPanel::TellMissing() {
    const bool noName = !userNameField || userNameField->text().empty();
    if (!noName && passwordField && !passwordField->text().empty()) return;
    auto* ui = PimAppUI::Instance();
    AlertPanel* alert = ui != nullptr ? ui->alertPanel.Get() : nullptr;
    if (alert == nullptr) return;
    alert->SetMessage(Text(noName ? "MISSING_USERNAME" : "MISSING_PASSWORD"), EAlertType::Error, false);
    alert->Show(0.0f);
    alert->Invoke("Hide", PimAppUI::ALERT_PANEL_READING_DELAY, [alert] { alert->Hide(); });
}

void LoginPanel::Login() {
    auto* app = PimApp::Instance();
    auto* ui = PimAppUI::Instance();
    if (app == nullptr || ui == nullptr) return;
    // The reply arrives later, so the callback holds a Ref and tests it before calling into the
    // panel.
    Platform::Ref<LoginPanel> self(this);
    app->StartTask(PimApp::UserLoginTask(userNameField ? userNameField->text() : std::string(),
                                         passwordField ? passwordField->text() : std::string(),
                                         [self](const std::optional<Web::UserLoginData>& record) {
                                             if (self) self->GetUserSessionHandler(record);
                                         }));
    if (!ui->alertPanel) return;
    ui->alertPanel->SetMessage(Text("LOGING_IN_POPUP_MESSAGE"), EAlertType::Progress, false);
    ui->alertPanel->Show(0.0f);
}

void LoginPanel::GetUserSessionHandler(const std::optional<Web::UserLoginData>& record) {
    auto* ui = PimAppUI::Instance();
    AlertPanel* alert = ui != nullptr ? ui->alertPanel.Get() : nullptr;
    const float delay = PimAppUI::ALERT_PANEL_READING_DELAY;
    if (!record) {
        if (alert != nullptr) alert->SetMessage(Text("ERROR_NO_INTERNET"), EAlertType::Error, true);
        // Without a reply the player reads the error first; Close then hides the panel and leads
        // to the offline start.
        Invoke("Close", delay, [this] { Close(); });
    } else if (record->s == static_cast<int>(Web::EUserSessionResult::Ok)) {
        if (alert != nullptr) alert->SetMessage(Text(record->m), EAlertType::Success, true);
        Invoke("Hide", delay, [this] { Hide(); });
        if (PimApp::IsDebug()) engine().log().Info("Logged in as " + PimApp::userName());
        // Hide is only scheduled above, so this pair is in place by the time OnHide reads it.
        initialize = true;
        internetAvailable = true;
    } else {
        if (alert != nullptr) alert->SetMessage(Text(record->m), EAlertType::Error, true);
        if (PimApp::IsDebug()) engine().log().Info("Unsuccesfull login: " + record->m);
    }
    if (alert != nullptr) alert->Invoke("Hide", delay, [alert] { alert->Hide(); });
}

void LoginPanel::Close() {
    // Set ahead of Hide, because OnHide picks the offline start from these two values.
    initialize = true;
    internetAvailable = false;
    Hide();
}

void LoginPanel::RecoverPassword() {
    if (auto* ui = PimAppUI::Instance()) HandOver(ui->resetPasswordPanel.Get());
}

void LoginPanel::Register() {
    if (auto* ui = PimAppUI::Instance()) HandOver(ui->registerPanel.Get());
}

void LoginPanel::HandOver(PanelBase* panel) {
    // With initialize false, OnHide returns at once and starts nothing. That early return also
    // skips its deactivation of panelLogin, which is why the content is switched off here.
    initialize = false;
    Hide();
    if (panelLogin) panelLogin->SetActive(false);
    if (panel) panel->Show(HANDOVER_DELAY);
}

void LoginPanel::OnShow() {
    if (closeButton) closeButton->gameObject().SetActive(false);
    if (panelLogin) panelLogin->SetActive(true);
    // Other code may have changed the fields while the panel was hidden, as a successful password
    // reset does when it empties them, so the button is worked out afresh.
    ValidateUserPassword({});
}

void LoginPanel::OnHide() {
    if (!initialize) return;
    if (internetAvailable) {
        if (auto* ui = PimAppUI::Instance(); ui != nullptr && ui->trophiesPanel) ui->trophiesPanel->UploadTrohpies();
    } else if (auto* app = PimApp::Instance()) {
        app->Initialize(false);
    }
    if (panelLogin) panelLogin->SetActive(false);
}

}  // namespace Kelvo::Framework::UI
