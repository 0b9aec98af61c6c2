/*
 * Fills the password recovery panels with controls and connects them, then hands some of the same
 * controls to the alert. Each step function makes a full-size content object, puts the form's
 * controls in it, stores them in the panel's fields and connects their signals to the panel's
 * methods. The recovery panel then receives references to the other three.
 * CoverControlsUnderTheAlert depends on this having run: it finds the controls by the object names
 * given here.
 */
#include "app/RecoveryPanelsBuilder.h"

#include "accounts/BehaviourAlertPanel.h"
#include "accounts/LoginPanel.h"
#include "accounts/PasswordResetMethod1Panel.h"
#include "accounts/PasswordResetMethod2Panel.h"
#include "accounts/PasswordResetNewPasswordPanel.h"
#include "accounts/PasswordResetPanel.h"
#include "app/FormBuilder.h"
#include "platform/engine/Engine.h"
#include "platform/toolkit/RectTransform.h"
#include "ui/PimAppUI.h"

#include <functional>

namespace PimAppContent {

using namespace Kelvo::Framework::UI;
using Platform::GameObject;
using Platform::Vector2;
using namespace Platform::Toolkit;

namespace {

// The content is a child that spans the panel, so a step can be shown or hidden apart from the
// panel object that carries the component.
GameObject& Content(PanelBase& panel, const std::string& name) {
    auto& content = panel.engine().CreateObject(name, &panel.gameObject());
    content.AddComponent<RectTransform>().Stretch();
    return content;
}

// P is deduced from both the panel and the operation, so the method must be a member of that very
// class. A pointer to an inherited method has the base class in its type, and the call would not
// compile.
template <class P>
void OnClick(Button& button, P& panel, void (P::*operation)()) {
    const Platform::Ref<P> self(panel);
    button.onClick
        .Connect([self, operation] {
            // The panel is looked up at each click; once it is gone, the click does nothing.
            if (auto* p = self.Get()) (p->*operation)();
        })
        .Release();
}

// Callers must name both template arguments, because a lambda cannot be matched against
// std::function while P and Arg are still being deduced.
template <class P, class Arg>
void OnChange(Platform::Signal<Arg>& signal, P& panel, std::function<void(P&, Arg)> action) {
    const Platform::Ref<P> self(panel);
    signal
        .Connect([self, action](Arg value) {
            if (auto* p = self.Get()) action(*p, value);
        })
        .Release();
}

// Typing and clicking take separate paths: every change of the name goes to ValidateUser with the
// new text, and the find button calls FindUser without it.
void FindUserStep(FormBuilder& form, PasswordResetPanel& panel) {
    auto& content = Content(panel, "PanelPasswordReset");
    panel.panelPasswordReset = content;
    form.Title(content, "TITLE", 200);
    // "User Name", "Close Button" and "Find Button" are also the names CoverControlsUnderTheAlert
    // searches for, so rename them in both places.
    auto& user = form.Field("User Name", content, "USERNAME", {0, 40}, false);
    auto& close = form.Button("Close Button", content, "CLOSE_BUTTON", {-170, -180}, true);
    auto& find = form.Button("Find Button", content, "FIND_USER_BUTTON", {170, -180});
    panel.userNameField = user;
    panel.findUserButton = find;
    OnChange<PasswordResetPanel, const std::string&>(
        user.onValueChanged, panel, [](PasswordResetPanel& p, const std::string& text) { p.ValidateUser(text); });
    OnClick(find, panel, &PasswordResetPanel::FindUser);
    OnClick(close, panel, &PasswordResetPanel::Close);
}

void Method1Step(FormBuilder& form, PasswordResetMethod1Panel& panel) {
    auto& content = Content(panel, "Panel1Method");
    panel.panel1Method = content;
    form.Title(content, "METHOD1_TITLE", 200);
    auto& question = form.Dropdown("Question", content, "CHOOSE_QUESTION", {0, 80}, FormBuilder::WHOLE_ROW);
    auto& answer = form.Dropdown("Answer", content, "CHOOSE_ANSWER", {0, -20}, FormBuilder::WHOLE_ROW);
    auto& next = form.Button("Continue Button", content, "CONTINUE_BUTTON", {0, -180});
    panel.method1QuestionDropdown = question;
    panel.method1AnswerDropdown = answer;
    panel.method1QuestionContinueButton = next;
    // The question's index is passed on to SetMethod1Question. The answer's handler below drops
    // its index and only asks the panel to validate.
    OnChange<PasswordResetMethod1Panel, int>(question.onValueChanged, panel,
                                             [](PasswordResetMethod1Panel& p, int i) { p.SetMethod1Question(i); });
    OnChange<PasswordResetMethod1Panel, int>(answer.onValueChanged, panel,
                                             [](PasswordResetMethod1Panel& p, int) { p.ValidateData(); });
    OnClick(next, panel, &PasswordResetMethod1Panel::PasswordResetContinue);
}

void Method2Step(FormBuilder& form, PasswordResetMethod2Panel& panel) {
    auto& content = Content(panel, "Panel2Method");
    panel.panel2Method = content;
    form.Title(content, "METHOD2_TITLE", 200);
    for (int k = 0; k < 3; ++k) {
        // The three lists stand 85 units apart at y = 100, 15 and -70, and are named "Answers 1"
        // to "Answers 3".
        auto& list = form.Dropdown("Answers " + std::to_string(k + 1), content, "CHOOSE_ANSWER",
                                   {0, 100.0f - 85.0f * static_cast<float>(k)}, FormBuilder::WHOLE_ROW);
        // Lists are stored in the order of the rows, so element 0 is the top one.
        panel.method2AnswerDropdowns.emplace_back(list);
        // All three lists share this handler, and ValidateUserData is not told which list changed
        // or to what.
        OnChange<PasswordResetMethod2Panel, int>(list.onValueChanged, panel,
                                                 [](PasswordResetMethod2Panel& p, int) { p.ValidateUserData(); });
    }
    auto& next = form.Button("Continue Button", content, "CONTINUE_BUTTON", {0, -200});
    panel.method2QuestionContinueButton = next;
    OnClick(next, panel, &PasswordResetMethod2Panel::PasswordResetContinue);
}

void NewPasswordStep(FormBuilder& form, PasswordResetNewPasswordPanel& panel, PasswordResetPanel& recovery) {
    auto& content = Content(panel, "PanelPasswordNew");
    panel.panelPasswordNew = content;
    // Copies the reference that FindUserStep has stored, so that step must come first; otherwise
    // this one would be empty.
    panel.panelPRP = recovery.panelPasswordReset;
    form.Title(content, "NEW_PASSWORD_TITLE", 200);
    panel.newPasswordField = form.Field("New Password", content, "NEW_PASSWORD", {0, 70}, true);
    panel.confirmNewPasswordField = form.Field("Confirm New Password", content, "CONFIRM_NEW_PASSWORD", {0, -40}, true);
    // The save button is used only for its click here and is not stored in the panel, unlike the
    // continue buttons of the method steps.
    OnClick(form.Button("Save Button", content, "SAVE_PASSWORD_BUTTON", {0, -180}), panel,
            &PasswordResetNewPasswordPanel::PasswordReset);
}

}  // namespace

PasswordResetPanel& BuildPasswordResetPanels(PasswordResetPanel& recovery, PasswordResetMethod1Panel& method1,
                                             PasswordResetMethod2Panel& method2,
                                             PasswordResetNewPasswordPanel& newPassword) {
    // One form serves all four steps, so their texts share one sheet. It can go when this function
    // returns, because the handlers keep references to the panels only.
    FormBuilder form(recovery.engine(), PasswordResetPanel::SHEET);
    FindUserStep(form, recovery);
    Method1Step(form, method1);
    Method2Step(form, method2);
    NewPasswordStep(form, newPassword, recovery);
    recovery.method1Panel = method1;
    // The content objects exist only after the step functions have run, so these assignments must
    // stay below those calls.
    recovery.panelMethod1 = method1.panel1Method;
    recovery.method2Panel = method2;
    recovery.panelMethod2 = method2.panel2Method;
    recovery.newPasswordPanel = newPassword;
    return recovery;
}

// Works only when the root has all three panels; if one is absent, it returns before changing
// anything. Call it after BuildPasswordResetPanels, since the recovery panel's content is used
// without a test.
void CoverControlsUnderTheAlert(PimAppUI& root) {
    auto* recovery = root.resetPasswordPanel.Get();
    auto* login = root.loginPanel.Get();
    auto* alert = root.alertPanel.Get();
    if (recovery == nullptr || login == nullptr || alert == nullptr) return;
    auto& content = *recovery->panelPasswordReset;
    alert->titlePR = content.FindChild("Title");
    alert->closePR = content.FindChild("Close Button");
    alert->userNFPR = content.FindChild("User Name");
    alert->continuePR = content.FindChild("Find Button");

    // The component sits on the root's object, outside the panels whose objects it refers to.
    auto& cover = root.gameObject().AddComponent<BehaviourAlertPanel>();
    cover.alertPanel = alert->gameObject();
    cover.loginPanel = login->gameObject();
    // The login controls are optional: one that is not set leaves its field in the cover
    // untouched, and the others are still assigned.
    if (login->userNameField) cover.userNameLogin = login->userNameField->gameObject();
    if (login->passwordField) cover.passwordLogin = login->passwordField->gameObject();
    if (login->loginButton) cover.loginButton = login->loginButton->gameObject();
    cover.passwordResetPanel = recovery->gameObject();
    // These four are copied from the alert, so the alert and the cover refer to the same objects.
    cover.titlePR = alert->titlePR;
    cover.closePR = alert->closePR;
    cover.userNamePR = alert->userNFPR;
    cover.continuePR = alert->continuePR;
    if (auto* method1 = recovery->method1Panel.Get()) {
        // "Question", "Answer" and "Continue Button" are the names given in Method1Step, and the
        // search must begin at that step's content, which is their parent.
        auto& steps = *method1->panel1Method;
        cover.PM1 = method1->gameObject();
        cover.titlePM1 = steps.FindChild("Title");
        cover.questionDropdownPM1 = steps.FindChild("Question");
        cover.answerDropdownPM1 = steps.FindChild("Answer");
        cover.continuePM1 = steps.FindChild("Continue Button");
    }
    // For the new-password step the cover gets the whole panel object, not its separate controls.
    if (auto* next = recovery->newPasswordPanel.Get()) cover.PNewPassword = next->gameObject();
}

}  // namespace PimAppContent
