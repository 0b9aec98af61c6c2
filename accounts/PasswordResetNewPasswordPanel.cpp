/*
 * Sends the new password and its confirmation for the player id left by the preceding recovery
 * step, and returns to the login panel on success. PasswordReset starts the task and shows the
 * progress popup, and PasswordResetHandler takes the reply. Success closes the recovery panels and
 * opens an emptied login panel, while a refusal or a missing reply keeps this panel open for
 * another try.
 */
#include "accounts/PasswordResetNewPasswordPanel.h"

#include "accounts/AccountAlert.h"
#include "accounts/LoginPanel.h"
#include "accounts/PasswordResetPanel.h"
#include "core/PimApp.h"
#include "ui/PimAppUI.h"

namespace Kelvo::Framework::UI {

using Managers::PimApp;

void PasswordResetNewPasswordPanel::OnShow() {
    if (panelPasswordNew) panelPasswordNew->SetActive(true);
    // Emptied at each opening, so no password typed in an earlier attempt remains.
    if (newPasswordField) newPasswordField->SetText("");
    if (confirmNewPasswordField) confirmNewPasswordField->SetText("");
}

void PasswordResetNewPasswordPanel::Close() { PasswordResetPanel::BackToLogin(*this, panelPasswordNew.Get()); }

void PasswordResetNewPasswordPanel::PasswordReset() {
    auto* app = PimApp::Instance();
    if (app == nullptr) return;
    const Platform::Ref<PasswordResetNewPasswordPanel> self(this);
    // The two entries are not compared here; a mismatch comes back as a refused reply. A field
    // that is not configured is sent as an empty string.
    app->StartTask(PimApp::PasswordResetTask(PasswordResetPanel::userID(),
                                             newPasswordField ? newPasswordField->text() : std::string(),
                                             confirmNewPasswordField ? confirmNewPasswordField->text() : std::string(),
                                             [self](const std::optional<Web::PasswordResetData>& record) {
                                                 if (auto* panel = self.Get()) panel->PasswordResetHandler(record);
                                             }));
    PasswordResetPanel::ALERT.Show(PasswordResetPanel::ALERT.Text("POPUP_MESSAGE_SENDING_NEW_PASSWORD"),
                                   EAlertType::Progress);
}

void PasswordResetNewPasswordPanel::PasswordResetHandler(const std::optional<Web::PasswordResetData>& record) {
    if (!record) {
        PasswordResetPanel::ShowNoAnswer();
        return;
    }
    const bool debug = PimApp::IsDebug();
    if (record->s != static_cast<int>(Web::EResetPasswordResult::Ok)) {
        if (debug) engine().log().Info("Password reset failed: " + record->m);
        // Only the popup closes after a refusal, so the player can correct the entries and send
        // again.
        StartTask(ErrorTask(record->m));
        return;
    }
    PasswordResetPanel::ALERT.Change(PasswordResetPanel::ALERT.Text(record->m), EAlertType::Success, true);
    PasswordResetPanel::ALERT.HideAfter(SUCCESS_READING_DELAY);
    auto* ui = PimAppUI::Instance();
    if (ui != nullptr && ui->resetPasswordPanel) {
        PasswordResetPanel* recovery = ui->resetPasswordPanel.Get();
        // Hide rather than Close, because Close would also open the login panel, which is done
        // below with its own delay.
        recovery->Invoke("Hide", SUCCESS_READING_DELAY, [recovery] { recovery->Hide(); });
    }
    if (panelPRP) panelPRP->SetActive(false);
    if (ui != nullptr && ui->loginPanel) {
        // The old password no longer applies, so both login fields start empty.
        if (ui->loginPanel->userNameField) ui->loginPanel->userNameField->SetText("");
        if (ui->loginPanel->passwordField) ui->loginPanel->passwordField->SetText("");
        // The delay of 2.0 outlasts the 1.5 after which the popup and the recovery panels hide, so
        // the success message is gone first.
        ui->loginPanel->Show(LOGIN_PANEL_DELAY);
    }
    Invoke("Hide", SUCCESS_READING_DELAY, [this] { Hide(); });
    if (panelPasswordNew) panelPasswordNew->SetActive(false);
    if (debug) engine().log().Info("Password reset sucessful");
}

// The message is a copy held by the coroutine, valid after the reply that carried it is gone.
Platform::Task PasswordResetNewPasswordPanel::ErrorTask(std::string message) {
    co_await Platform::Seconds{ERROR_DELAY};
    PasswordResetPanel::ALERT.Show(PasswordResetPanel::ALERT.Text(message), EAlertType::Error);
    PasswordResetPanel::ALERT.HideAfter(PimAppUI::ALERT_PANEL_READING_DELAY);
}

}  // namespace Kelvo::Framework::UI
