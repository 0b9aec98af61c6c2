/*
 * Runs the recovery step in which one question and one of its candidate answers are picked and
 * checked by the service. SetData fills the questions and keeps the candidate lists,
 * SetMethod1Question swaps in the list for the chosen question, and PasswordResetContinue sends
 * the pair. The reply either stores the player id and opens the new-password panel, or shows the
 * error and closes this one. The user name is not kept here but read from the recovery panel when
 * sending.
 */
#include "accounts/PasswordResetMethod1Panel.h"

#include "accounts/AccountAlert.h"
#include "accounts/DropdownPrompt.h"
#include "accounts/PasswordResetNewPasswordPanel.h"
#include "accounts/PasswordResetPanel.h"
#include "accounts/RegisterPanel.h"
#include "core/PimApp.h"
#include "ui/PimAppUI.h"

namespace Kelvo::Framework::UI {

using Managers::PimApp;

void PasswordResetMethod1Panel::SetData(const Web::RecoverProcessBeginData& record) {
    if (method1QuestionDropdown) {
        DropdownPrompt::Reset(*method1QuestionDropdown);
        // In the registration's words, not the catalogue's.
        const auto* root = PimAppUI::Instance();
        // The cast gives null when there is no registration panel or it has another type; the
        // question's own text is then used.
        const auto* registration =
            root != nullptr ? dynamic_cast<const RegisterPanel*>(root->registerPanel.Get()) : nullptr;
        std::vector<std::string> texts;
        if (record.qs)
            for (const auto& question : *record.qs)
                if (Web::IsActiveStatus(question.status))
                    texts.push_back(registration != nullptr ? registration->ShownQuestion(question)
                                                            : question.question);
        method1QuestionDropdown->AddOptions(texts);
    }
    // The candidates of an earlier attempt must not stand in for this one's.
    if (method1AnswerDropdown) DropdownPrompt::Reset(*method1AnswerDropdown);
    // Both dropdowns have just been refilled or emptied, so the continue button has to be worked
    // out again.
    ValidateData();
    answers = {record.n1, record.n2, record.n3, record.n4};
}

// A new question drops the answer picked for the previous one. Index 2, for example, offers the
// active entries of answers[2], which is n3; a negative index, an index above 3 or a list absent
// from the reply leaves no answers to pick.
void PasswordResetMethod1Panel::SetMethod1Question(int index) {
    if (!method1AnswerDropdown) return;
    DropdownPrompt::Reset(*method1AnswerDropdown);
    // The n-th option takes the n-th list, as the service numbers them; a fifth has none.
    std::vector<std::string> texts;
    if (index >= 0 && static_cast<std::size_t>(index) < answers.size())
        if (const auto& candidates = answers[static_cast<std::size_t>(index)])
            for (const auto& answer : *candidates)
                if (Web::IsActiveStatus(answer.status)) texts.push_back(answer.answer);
    method1AnswerDropdown->AddOptions(texts);
    ValidateData();
}

void PasswordResetMethod1Panel::ValidateData() {
    if (!method1QuestionContinueButton) return;
    // Option 0 is a real choice; only a negative value counts as nothing chosen.
    method1QuestionContinueButton->interactable = method1QuestionDropdown && method1QuestionDropdown->value() >= 0 &&
                                                  method1AnswerDropdown && method1AnswerDropdown->value() >= 0;
}

void PasswordResetMethod1Panel::TellMissing() {
    if (!method1QuestionDropdown || method1QuestionDropdown->value() < 0) {
        PasswordResetPanel::TellMissing("MISSING_QUESTION");
    } else if (!method1AnswerDropdown || method1AnswerDropdown->value() < 0) {
        PasswordResetPanel::TellMissing("MISSING_ANSWER");
    }
}

void PasswordResetMethod1Panel::Close() { PasswordResetPanel::BackToLogin(*this, panel1Method.Get()); }

void PasswordResetMethod1Panel::PasswordResetContinue() {
    auto* app = PimApp::Instance();
    if (app == nullptr || !method1QuestionDropdown || !method1AnswerDropdown) return;
    const int option = method1QuestionDropdown->value();
    const int answer = method1AnswerDropdown->value();
    // Both indices are checked against the current options before the answer text is read from
    // them.
    if (option < 0 || static_cast<std::size_t>(option) >= method1QuestionDropdown->options.size() || answer < 0 ||
        static_cast<std::size_t>(answer) >= method1AnswerDropdown->options.size())
        return;
    PasswordResetPanel::ALERT.Show(PasswordResetPanel::ALERT.Text("POPUP_MESSAGE_VERIFYING"), EAlertType::Progress);
    const Platform::Ref<PasswordResetMethod1Panel> self(this);
    app->StartTask(
        PimApp::PasswordResetEndMethod1Task(PasswordResetPanel::UserName(), option + 1,
                                            method1AnswerDropdown->options[static_cast<std::size_t>(answer)].text,
                                            [self](const std::optional<Web::RecoverProcessEndData>& record) {
                                                if (auto* panel = self.Get())
                                                    panel->PasswordResetEndMethod1Handler(record);
                                            }));
}

void PasswordResetMethod1Panel::PasswordResetEndMethod1Handler(
    const std::optional<Web::RecoverProcessEndData>& record) {
    // An Ok reply without player data is treated like no reply, since the next step needs the id.
    // Past this check player_data can be dereferenced whenever the result is Ok.
    if (!record || (record->s == static_cast<int>(Web::ERecoverProcessResult::Ok) && !record->player_data)) {
        // Nothing to go on: the player may try again from here.
        PasswordResetPanel::ShowNoAnswer();
        return;
    }
    PasswordResetPanel::ALERT.Hide();
    if (record->s == static_cast<int>(Web::ERecoverProcessResult::Ok)) {
        // Stored before the next panel opens, because PasswordResetNewPasswordPanel sends this id
        // with the new password.
        PasswordResetPanel::userID() = record->player_data->id;
        if (auto* ui = PimAppUI::Instance(); ui != nullptr && ui->resetPasswordPanel)
            if (auto* next = ui->resetPasswordPanel->newPasswordPanel.Get())
                next->Show(PasswordResetPanel::HANDOVER_DELAY);
        Hide();
    } else {
        StartTask(ErrorTask(record->m));
    }
    if (panel1Method) panel1Method->SetActive(false);
}

// The message is taken by value so that it lives in the coroutine's frame: the reply it came from
// may be gone after the wait. The error appears 0.5 s after the refusal, then popup and panel are
// hidden after the same reading delay.
Platform::Task PasswordResetMethod1Panel::ErrorTask(std::string message) {
    co_await Platform::Seconds{ERROR_DELAY};
    PasswordResetPanel::ALERT.Show(PasswordResetPanel::ALERT.Text(message), EAlertType::Error);
    PasswordResetPanel::ALERT.HideAfter(PimAppUI::ALERT_PANEL_READING_DELAY);
    Invoke("Hide", PimAppUI::ALERT_PANEL_READING_DELAY, [this] { Hide(); });
}

}  // namespace Kelvo::Framework::UI
