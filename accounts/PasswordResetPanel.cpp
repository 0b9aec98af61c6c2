/*
 * Starts a password recovery from a user name and opens the question panel that fits the reply; it
 * also holds what the later steps share. FindUser sends the name, and PasswordResetStartHandler
 * shows an error or hands the record to the first or second method's panel. Those panels come back
 * here for the user name, the player id, the common popups and the way back to login.
 */
#include "accounts/PasswordResetPanel.h"

#include "accounts/AccountAlert.h"
#include "accounts/LoginPanel.h"
#include "accounts/PasswordResetMethod1Panel.h"
#include "accounts/PasswordResetMethod2Panel.h"
#include "core/PimApp.h"
#include "core/RunScoped.h"
#include "ui/PimAppUI.h"

namespace Kelvo::Framework::UI {

using Managers::PimApp;
using Web::ERecoverProcessResult;

namespace {

struct RecoveryState {
    std::string userID;
};

}  // namespace

// Returns a reference: the method panels assign the id through it and the new-password panel reads
// it.
std::string& PasswordResetPanel::userID() { return Utils::RunScoped<RecoveryState>().userID; }

// Changes the popup instead of opening it, as the callers' progress message is still up.
void PasswordResetPanel::ShowNoAnswer() {
    ALERT.Change(ALERT.Text("ERROR_NO_INTERNET"), EAlertType::Error, false);
    ALERT.HideAfter(PimAppUI::ALERT_PANEL_READING_DELAY);
}

void PasswordResetPanel::TellMissing(const std::string& key) {
    ALERT.Show(ALERT.Text(key), EAlertType::Error);
    ALERT.HideAfter(PimAppUI::ALERT_PANEL_READING_DELAY);
}

// The step is hidden before the recovery panel's Close, which in turn opens the login panel.
void PasswordResetPanel::BackToLogin(PanelBase& step, Platform::GameObject* content) {
    step.Hide();
    if (content != nullptr) content->SetActive(false);
    if (auto* ui = PimAppUI::Instance(); ui != nullptr && ui->resetPasswordPanel) ui->resetPasswordPanel->Close();
}

void PasswordResetPanel::TellUserNameMissing() {
    if (!userNameField || userNameField->text().empty()) TellMissing("MSG_802");
}

// The name is read from the field at each call and stored nowhere else, so the field must keep its
// text until a method panel has sent its answers.
std::string PasswordResetPanel::UserName() {
    auto* ui = PimAppUI::Instance();
    if (ui == nullptr || !ui->resetPasswordPanel || !ui->resetPasswordPanel->userNameField) return {};
    return ui->resetPasswordPanel->userNameField->text();
}

void PasswordResetPanel::OnShow() {
    if (panelPasswordReset) panelPasswordReset->SetActive(true);
    if (userNameField) userNameField->SetText("");
    // The field was just emptied, so this disables the search button until a name is typed.
    ValidateUser({});
}

void PasswordResetPanel::ValidateUser(const std::string&) {
    if (findUserButton) findUserButton->interactable = userNameField && !userNameField->text().empty();
}

void PasswordResetPanel::FindUser() {
    auto* app = PimApp::Instance();
    if (app == nullptr) return;
    const Platform::Ref<PasswordResetPanel> self(this);
    app->StartTask(PimApp::PasswordResetStartTask(userNameField ? userNameField->text() : std::string(),
                                                  [self](const std::optional<Web::RecoverProcessBeginData>& record) {
                                                      if (auto* panel = self.Get())
                                                          panel->PasswordResetStartHandler(record);
                                                  }));
    ALERT.Show(ALERT.Text("POPUP_MESSAGE_FIND_USER"), EAlertType::Progress);
}

// Takes its own copy of the record, because the result and message may be rewritten below.
void PasswordResetPanel::PasswordResetStartHandler(std::optional<Web::RecoverProcessBeginData> record) {
    const float delay = PimAppUI::ALERT_PANEL_READING_DELAY;
    if (!record) {
        ALERT.Change(ALERT.Text("ERROR_NO_INTERNET"), EAlertType::Error, false);
        ALERT.HideAfter(delay);
        return;
    }
    const int ok = static_cast<int>(ERecoverProcessResult::Ok);
    // An Ok reply that lacks the lists its method needs is turned into an error. For example, tq 2
    // without a2 is reported as ERROR_806, and no question panel opens.
    if (record->s == ok && ((record->tq == 1 && !record->qs) || (record->tq == 2 && !record->a2))) {
        record->s = static_cast<int>(ERecoverProcessResult::NonExistingUser);
        record->m = "ERROR_806";
    }
    if (record->s != ok) {
        ALERT.Change(ALERT.Text(record->m), EAlertType::Error, false);
        ALERT.HideAfter(delay);
        return;
    }
    ALERT.Hide();
    // This panel is not hidden at the handover, and its name field goes on serving UserName while
    // the questions are answered.
    if (record->tq == 1 && method1Panel) {
        method1Panel->Show(HANDOVER_DELAY);
        if (panelMethod1) panelMethod1->SetActive(true);
        method1Panel->SetData(*record);
    } else if (record->tq == 2 && method2Panel) {
        method2Panel->Show(HANDOVER_DELAY);
        if (panelMethod2) panelMethod2->SetActive(true);
        method2Panel->SetData(*record);
    }
}

void PasswordResetPanel::Close() {
    Hide();
    if (panelPasswordReset) panelPasswordReset->SetActive(false);
    if (auto* ui = PimAppUI::Instance(); ui != nullptr && ui->loginPanel) ui->loginPanel->Show(HANDOVER_DELAY);
}

}  // namespace Kelvo::Framework::UI
