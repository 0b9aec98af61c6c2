/*
 * Runs the recovery step in which one candidate is picked from each of three lists and the picks
 * are checked together. SetData fills the dropdowns and keeps the lists, so that ChosenId can
 * later turn a dropdown position back into a candidate's id. PasswordResetContinue sends the three
 * ids with the user name from the recovery panel. An accepted reply stores the player id and opens
 * the new-password panel; a refused one shows its message and then hides this panel.
 */
#include "accounts/PasswordResetMethod2Panel.h"

#include "accounts/AccountAlert.h"
#include "accounts/DropdownPrompt.h"
#include "accounts/PasswordResetNewPasswordPanel.h"
#include "accounts/PasswordResetPanel.h"
#include "core/PimApp.h"
#include "ui/PimAppUI.h"

#include <algorithm>

namespace Kelvo::Framework::UI {

using Managers::PimApp;

// SetData validates too, so whichever of the two runs last leaves the button in step with the
// dropdowns.
void PasswordResetMethod2Panel::OnShow() { ValidateUserData(); }

void PasswordResetMethod2Panel::SetData(const Web::RecoverProcessBeginData& record) {
    answers = {record.a1, record.a2, record.a3};
    // Bounded by both sides: with two dropdowns configured only a1 and a2 are shown, and a fourth
    // dropdown would not be filled.
    const std::size_t lists = std::min(answers.size(), method2AnswerDropdowns.size());
    for (std::size_t k = 0; k < lists; ++k) {
        auto* dropdown = method2AnswerDropdowns[k].Get();
        if (dropdown == nullptr) continue;
        DropdownPrompt::Reset(*dropdown);
        // Every candidate, whatever its status; a list the reply lacks offers nothing.
        std::vector<std::string> texts;
        // Option positions must equal list positions, because ChosenId uses the dropdown's value
        // as an index into the same list. Leaving out entry 0 here, for instance, would make a
        // pick of the second candidate send the first one's id.
        if (answers[k])
            for (const auto& answer : *answers[k]) texts.push_back(answer.answer);
        dropdown->AddOptions(texts);
    }
    ValidateUserData();
}

// Looks at all configured dropdowns, including any beyond the first three. An unset reference is
// skipped and does not block the button.
void PasswordResetMethod2Panel::ValidateUserData() {
    if (!method2QuestionContinueButton) return;
    method2QuestionContinueButton->interactable =
        std::none_of(method2AnswerDropdowns.begin(), method2AnswerDropdowns.end(),
                     [](const Platform::Ref<Platform::Toolkit::Dropdown>& d) { return d && d->value() == -1; });
}

// Expects k from 0 to 2, the range of answers. A missing dropdown or list, or no choice, gives an
// empty id.
std::string PasswordResetMethod2Panel::ChosenId(std::size_t k) const {
    if (k >= method2AnswerDropdowns.size() || !method2AnswerDropdowns[k] || !answers[k]) return {};
    const int index = method2AnswerDropdowns[k]->value();
    if (index < 0 || static_cast<std::size_t>(index) >= answers[k]->size()) return {};
    return (*answers[k])[static_cast<std::size_t>(index)].id;
}

void PasswordResetMethod2Panel::TellMissing() {
    if (std::any_of(method2AnswerDropdowns.begin(), method2AnswerDropdowns.end(),
                    [](const Platform::Ref<Platform::Toolkit::Dropdown>& d) { return d && d->value() == -1; }))
        PasswordResetPanel::TellMissing("MSG_803");
}

void PasswordResetMethod2Panel::Close() { PasswordResetPanel::BackToLogin(*this, panel2Method.Get()); }

void PasswordResetMethod2Panel::PasswordResetContinue() {
    auto* app = PimApp::Instance();
    if (app == nullptr) return;
    PasswordResetPanel::ALERT.Show(PasswordResetPanel::ALERT.Text("POPUP_MESSAGE_VERIFYING"), EAlertType::Progress);
    const Platform::Ref<PasswordResetMethod2Panel> self(this);
    // The ids go in the order of a1, a2 and a3, which ties each one to its list.
    app->StartTask(PimApp::PasswordResetEndMethod2Task(PasswordResetPanel::UserName(), ChosenId(0), ChosenId(1),
                                                       ChosenId(2),
                                                       [self](const std::optional<Web::RecoverProcessEndData>& record) {
                                                           if (auto* panel = self.Get())
                                                               panel->PasswordResetEndMethod2Handler(record);
                                                       }));
}

void PasswordResetMethod2Panel::PasswordResetEndMethod2Handler(
    const std::optional<Web::RecoverProcessEndData>& record) {
    // Ok without player data counts as no reply: the popup says so and the panel stays open for
    // another try.
    if (!record || (record->s == static_cast<int>(Web::ERecoverProcessResult::Ok) && !record->player_data)) {
        PasswordResetPanel::ShowNoAnswer();
        return;
    }
    PasswordResetPanel::ALERT.Hide();
    if (record->s != static_cast<int>(Web::ERecoverProcessResult::Ok)) {
        StartTask(ErrorTask(record->m));
        return;
    }
    // The id must be stored before the new-password panel can send its request.
    PasswordResetPanel::userID() = record->player_data->id;
    if (auto* ui = PimAppUI::Instance(); ui != nullptr && ui->resetPasswordPanel)
        if (auto* next = ui->resetPasswordPanel->newPasswordPanel.Get()) next->Show(PasswordResetPanel::HANDOVER_DELAY);
    Hide();
    if (panel2Method) panel2Method->SetActive(false);
}

// Taking the message by value keeps it alive across the waits, after the reply is gone. Counted
// from the refusal, the error shows at 0.5 s and the panel hides 2.5 s later, at 3.0 s.
Platform::Task PasswordResetMethod2Panel::ErrorTask(std::string message) {
    co_await Platform::Seconds{ERROR_DELAY};
    PasswordResetPanel::ALERT.Show(PasswordResetPanel::ALERT.Text(message), EAlertType::Error);
    PasswordResetPanel::ALERT.HideAfter(PimAppUI::ALERT_PANEL_READING_DELAY);
    co_await Platform::Seconds{CLOSE_AFTER_ERROR};
    Hide();
}

}  // namespace Kelvo::Framework::UI
