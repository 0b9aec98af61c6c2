/*
 * Runs the registration form from the first request for security questions to the service's
 * verdict. The question reply fills _catalogue and the dropdown, and the Validate operations end
 * in ValidateData, which works out the register button's state afresh. Register sends the form and
 * puts up a progress popup, which GetUserRegistrationHandler later turns into the outcome. Replies
 * reach the panel through a Ref that is checked first, so one that finds no panel does nothing.
 */
#include "accounts/RegisterPanel.h"

#include "accounts/AccountAlert.h"
#include "accounts/LoginPanel.h"
#include "catalog/TermsAndPrivacyPanel.h"
#include "core/PimApp.h"
#include "platform/engine/GameObject.h"
#include "platform/text/Utf8.h"
#include "platform/toolkit/Text.h"
#include "ui/PimAppUI.h"

#include <charconv>
#include <cstdint>
#include <utility>
#include <vector>

namespace Kelvo::Framework::UI {

using Managers::PimApp;

namespace {

const AccountAlert ALERT{RegisterPanel::SHEET};

// An unassigned field reads as empty, so the checks treat it as not filled in instead of failing
// on it.
std::string TextOf(const Platform::Ref<Platform::Toolkit::InputField>& field) {
    return field ? field->text() : std::string();
}

bool IsBlank(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// A 32-bit decimal integer, with blanks around it and a sign before it allowed.
std::optional<std::int32_t> ParseInt32(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    // Refuses an empty text, one of blanks alone and a lone sign.
    if (text.empty()) return std::nullopt;
    std::int64_t value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
        // Lets the magnitude 2147483648 through because the sign is applied only after the loop:
        // "-2147483648" is valid, while the same digits without the minus fail the last check.
        // Stopping here also keeps a long run of digits from overflowing the 64-bit value.
        if (value > std::int64_t{INT32_MAX} + 1) return std::nullopt;
    }
    if (negative) value = -value;
    if (value > INT32_MAX || value < INT32_MIN) return std::nullopt;
    return static_cast<std::int32_t>(value);
}

}  // namespace

void RegisterPanel::OnStart() {
    auto* app = PimApp::Instance();
    if (app == nullptr) return;
    const Platform::Ref<RegisterPanel> self(this);
    app->GetSecurityQuestions([self](const Web::SecurityCuestionData& record) {
        if (auto* panel = self.Get()) panel->GetSecurityQuestionsHandler(record);
    });
}

// Switches the content back on, since Close, ShowPrivacyPolicy and a successful registration
// switch it off separately from Hide().
void RegisterPanel::OnShow() {
    if (panelRegister) panelRegister->SetActive(true);
    ValidateData();
}

// Presence alone decides: the popups of ValidatePassword and ValidateAge do not influence the
// button. The age counts even when its field is hidden, which works because that field then holds
// "0".
void RegisterPanel::ValidateData() {
    if (!registerButton) return;
    registerButton->interactable =
        !TextOf(userNameField).empty() && !TextOf(passwordField).empty() && !TextOf(confirmPasswordField).empty() &&
        !TextOf(ageField).empty() && !TextOf(recoverPasswordAnswerField).empty() && recoverPasswordQuestionDropdown &&
        recoverPasswordQuestionDropdown->value() >= 0 && privacyPolicyToggle && privacyPolicyToggle->IsOn();
}

// Follows the conditions of ValidateData, except that a hidden age field is never reported, as the
// player could not fill it in. A new required field needs an entry in both places.
void RegisterPanel::TellMissing() {
    const bool ageShown = ageField && ageField->gameObject().activeInHierarchy();
    // In the form's order, so the first gap is told first.
    const std::pair<bool, const char*> gaps[] = {
        {TextOf(userNameField).empty(), "MISSING_USERNAME"},
        {TextOf(passwordField).empty(), "MISSING_PASSWORD"},
        {TextOf(confirmPasswordField).empty(), "MISSING_CONFIRM_PASSWORD"},
        {!recoverPasswordQuestionDropdown || recoverPasswordQuestionDropdown->value() < 0, "MISSING_QUESTION"},
        {TextOf(recoverPasswordAnswerField).empty(), "MISSING_ANSWER"},
        {ageShown && TextOf(ageField).empty(), "MISSING_AGE"},
        {!privacyPolicyToggle || !privacyPolicyToggle->IsOn(), "MISSING_PRIVACY_POLICY"}};
    for (const auto& [missing, key] : gaps) {
        if (missing) {
            ShowError(key);
            return;
        }
    }
}

void RegisterPanel::ValidateUser(const std::string&) { ValidateData(); }

void RegisterPanel::ValidatePassword(const std::string&) {
    const std::string user = TextOf(userNameField);
    // Without the empty check, two empty fields would count as equal and raise the popup.
    if (!user.empty() && user == TextOf(passwordField)) ShowError("ERROR_SAME_NAME_PASSWORD");
    ValidateData();
}

void RegisterPanel::ValidatePasswordConfirmation(const std::string&) { ValidateData(); }

void RegisterPanel::ValidatePasswordRecoveryAnswer(const std::string&) { ValidateData(); }

// The order decides which message wins: "12a" is no integer, "100" is too long, "3" and "-5" are
// out of range, and "42" passes. The length is that of the raw text, so "+12" counts as three
// characters and gets the length error.
std::optional<std::string> RegisterPanel::AgeError(const std::string& age) {
    if (age.empty()) return std::nullopt;
    const auto value = ParseInt32(age);
    if (!value) return "ERROR_VALID_INT_AGE";
    if (Platform::Utf8Length(age) >= 3) return "ERROR_LENGTH_AGE";
    if (*value <= 3) return "ERROR_RANGE_AGE";
    return std::nullopt;
}

void RegisterPanel::ValidateAge(const std::string&) {
    // A hidden age field (the iOS player's) holds its "0" for the service, not for the player.
    if (ageField && ageField->gameObject().activeInHierarchy())
        if (const auto error = AgeError(ageField->text())) ShowError(*error);
    ValidateData();
}

void RegisterPanel::AcceptProvacyPolicy(bool) { ValidateData(); }

// The index is only logged; Register and ValidateData read the choice from the dropdown itself.
void RegisterPanel::SetPasswordRecoveryQuestion(int index) {
    engine().log().Info("indexQuestion: " + std::to_string(index));
    ValidateData();
}

void RegisterPanel::ShowPrivacyPolicy() {
    Hide();
    if (panelRegister) panelRegister->SetActive(false);
    if (panelpt) panelpt->SetActive(true);
    if (scrollPanelTerms) scrollPanelTerms->SetActive(true);
    if (scrollPanelPrivacy) scrollPanelPrivacy->SetActive(false);
    if (auto* ui = PimAppUI::Instance(); ui != nullptr && ui->privacyPolicyPanel)
        ui->privacyPolicyPanel->Show(HANDOVER_DELAY);
}

void RegisterPanel::Close() {
    Hide();
    if (panelRegister) panelRegister->SetActive(false);
    if (auto* ui = PimAppUI::Instance(); ui != nullptr && ui->loginPanel) ui->loginPanel->Show(HANDOVER_DELAY);
}

// Option 0 is sent as 1 and option 1 as 2; a missing dropdown, or a value of -1, gives 0. The
// fields are read at the moment of the press, so later edits do not alter the request.
void RegisterPanel::Register() {
    auto* app = PimApp::Instance();
    if (app == nullptr) return;
    // The option's place among the offered questions: the service counts only those too.
    const int question = (recoverPasswordQuestionDropdown ? recoverPasswordQuestionDropdown->value() : -1) + 1;
    const Platform::Ref<RegisterPanel> self(this);
    app->StartTask(PimApp::UserRegistrationTask(
        TextOf(userNameField), TextOf(passwordField), TextOf(confirmPasswordField), question,
        TextOf(recoverPasswordAnswerField), TextOf(ageField), privacyPolicyToggle && privacyPolicyToggle->IsOn(),
        [self](const std::optional<Web::UserRegistrationData>& record) {
            if (auto* panel = self.Get()) panel->GetUserRegistrationHandler(record);
        }));
    // Stays up until GetUserRegistrationHandler changes it and sets its hiding time.
    ALERT.Show(PROGRESS_TEXT, EAlertType::Progress);
}

// Only active questions become options, but _catalogue keeps the inactive ones too, because the
// built-in texts go by catalogue position. With the second of three questions inactive, the
// dropdown's second option shows the third built-in text, and Register sends it as 2.
void RegisterPanel::GetSecurityQuestionsHandler(const Web::SecurityCuestionData& record) {
    if (!recoverPasswordQuestionDropdown) return;
    recoverPasswordQuestionDropdown->ClearOptions();
    _catalogue.clear();
    if (!record.cat_question) return;
    // Must be filled before the loop below, since ShownQuestion looks each id up in it.
    _catalogue = *record.cat_question;
    std::vector<std::string> texts;
    for (const auto& question : _catalogue)
        if (Web::IsActiveStatus(question.status)) texts.push_back(ShownQuestion(question));
    recoverPasswordQuestionDropdown->AddOptions(texts);
}

std::string RegisterPanel::ShownQuestion(const Web::QuestionData& question) const {
    const auto& table = QuestionTable();
    for (std::size_t i = 0; i < _catalogue.size() && i < table.size(); ++i)
        if (_catalogue[i].id == question.id) return table[i];
    // Past the built-in texts, the catalogue's own.
    return question.question;
}

// The label must match one of these words exactly; any other text, a missing label or an unset
// languajePanel gives the English table.
const std::array<std::string, 4>& RegisterPanel::QuestionTable() const {
    const auto* label = languajePanel ? languajePanel->GetComponentInChildren<Platform::Toolkit::Text>(true) : nullptr;
    const std::string word = label != nullptr ? label->text : std::string();
    if (word == "Contraseña") return QuestionEs;
    if (word == "Mot de passe") return QuestionFr;
    if (word == "Senha") return QuestionPt;
    if (word == "Пароль") return QuestionUk;
    return QuestionEn;
}

// A missing record is told as a connection error; otherwise the service's own message key is
// shown. Any result but Ok leaves the form open with its entries, so the player can correct them
// and press again.
void RegisterPanel::GetUserRegistrationHandler(const std::optional<Web::UserRegistrationData>& record) {
    const float delay = PimAppUI::ALERT_PANEL_READING_DELAY;
    if (!record) {
        ALERT.Change(ALERT.Text("ERROR_NO_INTERNET"), EAlertType::Error, true);
    } else if (record->s == static_cast<int>(Web::EUserRegistrationResult::Ok)) {
        ALERT.Change(ALERT.Text(record->m), EAlertType::Success, true);
        // The content goes at once, but hiding the panel and showing the login panel both use the
        // popup's reading delay, so the success message can be read first.
        Invoke("Hide", delay, [this] { Hide(); });
        if (panelRegister) panelRegister->SetActive(false);
        if (auto* ui = PimAppUI::Instance(); ui != nullptr && ui->loginPanel) {
            ui->loginPanel->Show(delay);
            if (ui->loginPanel->userNameField) ui->loginPanel->userNameField->SetText("");
            if (ui->loginPanel->passwordField) ui->loginPanel->passwordField->SetText("");
        }
    } else {
        ALERT.Change(ALERT.Text(record->m), EAlertType::Error, true);
    }
    ALERT.HideAfter(delay);
}

void RegisterPanel::ShowError(const std::string& key) const {
    ALERT.Show(ALERT.Text(key), EAlertType::Error);
    ALERT.HideAfter(PimAppUI::ALERT_PANEL_READING_DELAY);
}

}  // namespace Kelvo::Framework::UI
