#pragma once

#include "platform/engine/Ref.h"
#include "platform/toolkit/Button.h"
#include "platform/toolkit/Dropdown.h"
#include "platform/toolkit/InputField.h"
#include "platform/toolkit/Toggle.h"
#include "records/CatalogRecords.h"
#include "records/PlayerRecords.h"
#include "ui/PanelBase.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace Kelvo::Framework::UI {

// Makes a new account: user name, the password twice, a security question of the
// service's catalogue shown in the panel's own texts, its answer, an age and the accepted
// privacy policy, sent with the app manager's UserRegistration; the outcome in the alert
// popup. A registration does not log in: it returns to the login panel with the new name
// filled in and the password empty.
// The scene wires the Validate* operations to its fields' changes (the argument is
// ignored), SetPasswordRecoveryQuestion to the dropdown, AcceptProvacyPolicy to the
// toggle, Register, Close and ShowPrivacyPolicy to its buttons, TellMissing to the
// register button's refused press.
class RegisterPanel : public PanelBase {
public:
    static constexpr const char* SHEET = "REGISTER_PANEL";
    static constexpr const char* PROGRESS_TEXT = "Registrando...";
    static constexpr float HANDOVER_DELAY = 0.5f;

    // Scene-configured.
    Platform::Ref<Platform::Toolkit::InputField> userNameField;
    Platform::Ref<Platform::Toolkit::InputField> passwordField;
    Platform::Ref<Platform::Toolkit::InputField> confirmPasswordField;
    Platform::Ref<Platform::Toolkit::Dropdown> recoverPasswordQuestionDropdown;
    Platform::Ref<Platform::Toolkit::InputField> ageField;
    Platform::Ref<Platform::Toolkit::InputField> recoverPasswordAnswerField;
    Platform::Ref<Platform::Toolkit::Toggle> privacyPolicyToggle;
    Platform::Ref<Platform::Toolkit::Button> registerButton;  // interactable while the form is complete
    // A label whose text, the word for password in the panel's language, picks the table.
    Platform::Ref<Platform::GameObject> languajePanel;
    Platform::Ref<Platform::GameObject> panelRegister;
    Platform::Ref<Platform::GameObject> panelpt;  // the terms panel's content
    Platform::Ref<Platform::GameObject> scrollPanelTerms;
    Platform::Ref<Platform::GameObject> scrollPanelPrivacy;

    // The built-in question texts, by position in the service's catalogue.
    std::array<std::string, 4> QuestionEn{"What is your mom's name?", "What is your dad's name?",
                                          "How would you name your pet?", "What's the name of your school?"};
    std::array<std::string, 4> QuestionEs{"¿Cual es el nombre de tu mamá?", "¿Cual es el nombre de tu papá?",
                                          "¿Que nombre le pondrías a tu mascota?", "¿Cual es el nombre de tu escuela?"};
    std::array<std::string, 4> QuestionFr{"Comment s'appelle ta maman?", "Comment s'appelle ton papa?",
                                          "Comment appellerais-tu ton animal de compagnie?",
                                          "Quel est le nom de ton école?"};
    std::array<std::string, 4> QuestionPt{"Qual é o nome da sua mãe?", "Qual é o nome da sua pai?",
                                          "Que nome você daria ao seu animal de estimação?",
                                          "Qual é o nome da sua escola?"};
    std::array<std::string, 4> QuestionUk{"Як звати твою маму?", "Як звати твого тата?",
                                          "Яке ім’я ти даси своєму улюбленцю?", "Як називається твоя школа?"};

    // Asks for the question catalogue, once per scene start.
    void OnStart() override;
    void OnShow() override;

    // The register button is interactable exactly while every field holds text, a
    // question is chosen and the policy is accepted.
    void ValidateData();
    // A press on the register button before the form is complete: says what it misses.
    void TellMissing();
    void ValidateUser(const std::string& ignored);
    void ValidatePassword(const std::string& ignored);
    void ValidatePasswordConfirmation(const std::string& ignored);
    void ValidatePasswordRecoveryAnswer(const std::string& ignored);
    void ValidateAge(const std::string& ignored);
    void AcceptProvacyPolicy(bool accepted);
    void SetPasswordRecoveryQuestion(int index);

    void ShowPrivacyPolicy();
    void Close();
    void Register();

    void GetSecurityQuestionsHandler(const Web::SecurityCuestionData& record);
    // The text this panel shows for a question of the catalogue it was last given, found by
    // id, so that the recovery asks in the words the player registered with; a question it
    // has no text of keeps its own.
    [[nodiscard]] std::string ShownQuestion(const Web::QuestionData& question) const;
    void GetUserRegistrationHandler(const std::optional<Web::UserRegistrationData>& record);

    // The language entry the age text earns, or none for an empty or accepted age (4 to 99).
    [[nodiscard]] static std::optional<std::string> AgeError(const std::string& age);

private:
    [[nodiscard]] const std::array<std::string, 4>& QuestionTable() const;

    std::vector<Web::QuestionData> _catalogue;
    void ShowError(const std::string& key) const;
};

}  // namespace Kelvo::Framework::UI
