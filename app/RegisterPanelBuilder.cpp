/*
 * Builds the registration form under one stretched child of the panel's object. FormBuilder places
 * the controls row by row, the panel's members are then pointed at them, and last their events are
 * connected to the panel's validators and actions. The answer and the age share a row whose layout
 * is reworked by hand, and a behaviour on the form's object is given both of them.
 */
#include "app/RegisterPanelBuilder.h"

#include "accounts/AgeFieldBehaviour.h"
#include "accounts/RegisterPanel.h"
#include "app/FormBuilder.h"
#include "catalog/TermsAndPrivacyPanel.h"
#include "platform/engine/Engine.h"
#include "platform/toolkit/RectTransform.h"

namespace PimAppContent {

using Kelvo::Framework::UI::AgeFieldBehaviour;
using Kelvo::Framework::UI::RegisterPanel;
using Kelvo::Framework::UI::TermsAndPrivacyPanel;
using Platform::Vector2;
using namespace Platform::Toolkit;

namespace {

// Centres of the two columns. With HALF's width of 330 the left one covers -350 to -20 and the
// right one 20 to 350, which leaves 40 units between them.
constexpr float LEFT = -185.0f;
constexpr float RIGHT = 185.0f;
constexpr Vector2 HALF{330.0f, 52.0f};
// Used for the age's own width, for its place in the row and for the space the answer leaves free,
// so the three change together.
constexpr float AGE_WIDTH = 140.0f;

}  // namespace

RegisterPanel& BuildRegisterPanel(RegisterPanel& panel, const TermsAndPrivacyPanel& terms) {
    auto& engine = panel.engine();
    FormBuilder form(engine, RegisterPanel::SHEET);
    auto& content = engine.CreateObject("PanelRegister", &panel.gameObject());
    content.AddComponent<RectTransform>().Stretch();
    panel.panelRegister = content;
    panel.panelpt = terms.panelTP;
    // The parent of each scrollbar is what gets stored, so the terms panel must have both
    // scrollbars in place before this runs.
    panel.scrollPanelTerms = terms.termsVerticalScrollbar->gameObject().parent();
    panel.scrollPanelPrivacy = terms.privacyVerticalScrollbar->gameObject().parent();

    form.Title(content, "TITLE", 240);
    const Platform::Ref<RegisterPanel> self(panel);
    // The listener holds a Ref and the validator's member pointer, not the panel itself: text
    // changed after the panel is gone finds no target and is ignored.
    const auto onText = [self](InputField& field, void (RegisterPanel::*validate)(const std::string&)) {
        field.onValueChanged
            .Connect([self, validate](const std::string& text) {
                if (auto* p = self.Get()) (p->*validate)(text);
            })
            .Release();
    };
    const auto onClick = [self](Button& button, void (RegisterPanel::*operation)()) {
        button.onClick
            .Connect([self, operation] {
                if (auto* p = self.Get()) (p->*operation)();
            })
            .Release();
    };

    // The rows down to the answer lie 85 units apart: 150, 65, -20, -105.
    auto& user = form.Field("User Name", content, "USERNAME", {LEFT, 150}, false, HALF);
    auto& policy = form.Button("Read Privacy Policy", content, "READ_PRIVACY_POLICY", {RIGHT, 150}, true, HALF);
    auto& password = form.Field("Password", content, "PASSWORD", {LEFT, 65}, true, HALF);
    auto& confirmation = form.Field("Confirm Password", content, "CONFIRM_PASSWORD", {RIGHT, 65}, true, HALF);
    auto& question = form.Dropdown("Question", content, "SECURITY_QUESTION", {0, -20}, FormBuilder::WHOLE_ROW);
    // The answer spans its row but for the age at its right end; without the age (the
    // iOS player) it takes the row.
    auto& row = form.Placed("Answer Row", content, {0, -105}, FormBuilder::WHOLE_ROW);
    auto& answer = form.Field("Answer", row, "ANSWER", {0, 0}, false, FormBuilder::WHOLE_ROW);
    // The caption is found by its name, the field's name with " Caption" after it; renaming the
    // field above breaks this lookup.
    for (auto* rect : {answer.gameObject().GetComponent<RectTransform>(),
                       row.FindChild("Answer Caption")->GetComponent<RectTransform>()}) {
        // Height and middle are read before the anchors change and written back below, so only the
        // horizontal extent differs. Offsets of 30 and 54 give height 24 and middle 42, and again
        // 30 and 54.
        const float height = rect->offsetMax.y - rect->offsetMin.y;
        const float y = (rect->offsetMax.y + rect->offsetMin.y) / 2;
        rect->anchorMin = {0.0f, 0.5f};
        rect->anchorMax = {1.0f, 0.5f};
        rect->offsetMin = {0.0f, y - height / 2};
        // With the anchors at both ends of the row, this ends the answer 160 units before the
        // right end: 140 for the age and a gap of 20.
        rect->offsetMax = {-(AGE_WIDTH + 20), y + height / 2};
    }
    // Half the row less half the age's width puts the age's right edge on the row's right end.
    auto& age =
        form.Field("Age", row, "AGE", {FormBuilder::WHOLE_ROW.x / 2 - AGE_WIDTH / 2, 0}, false, {AGE_WIDTH, 52});
    auto& toggle = form.Toggle("Accept Privacy Policy", content, "ACCEPT_PRIVACY_POLICY", {0, -165}, 700);
    auto& back = form.Button("Back Button", content, "BACK_BUTTON", {-200, -232}, true);
    auto& registerButton = form.Button("Register Button", content, "REGISTER_BUTTON", {200, -232});
    for (auto* button : {&back, &registerButton}) button->gameObject().GetComponentInChildren<Text>()->fontSize = 22;
    policy.gameObject().GetComponentInChildren<Text>()->fontSize = 20;  // two lines in the row of a field

    // The members are set before any listener is connected, so a handler that runs finds its
    // controls.
    panel.userNameField = user;
    panel.ageField = age;
    panel.passwordField = password;
    panel.confirmPasswordField = confirmation;
    panel.recoverPasswordQuestionDropdown = question;
    panel.recoverPasswordAnswerField = answer;
    panel.privacyPolicyToggle = toggle;
    panel.registerButton = registerButton;
    // The password's caption shows the word the question tables are chosen by.
    panel.languajePanel = content.FindChild("Password Caption");

    onText(user, &RegisterPanel::ValidateUser);
    onText(password, &RegisterPanel::ValidatePassword);
    onText(confirmation, &RegisterPanel::ValidatePasswordConfirmation);
    onText(answer, &RegisterPanel::ValidatePasswordRecoveryAnswer);
    onText(age, &RegisterPanel::ValidateAge);
    question.onValueChanged
        .Connect([self](int index) {
            if (auto* p = self.Get()) p->SetPasswordRecoveryQuestion(index);
        })
        .Release();
    toggle.onValueChanged
        .Connect([self](bool on) {
            if (auto* p = self.Get()) p->AcceptProvacyPolicy(on);
        })
        .Release();
    onClick(policy, &RegisterPanel::ShowPrivacyPolicy);
    onClick(back, &RegisterPanel::Close);
    onClick(registerButton, &RegisterPanel::Register);

    auto& ageRule = content.AddComponent<AgeFieldBehaviour>();
    ageRule.ageField = age;
    ageRule.recoverPasswordAnswerField = answer;
    return panel;
}

}  // namespace PimAppContent
