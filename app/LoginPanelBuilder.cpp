/*
 * Builds the login form and connects it to a LoginPanel component, which holds the logic. The
 * inputs, the login and close buttons and the version label are stored in the panel for its own
 * use, while the other parts only call back into it. All callbacks hold a Ref and do nothing once
 * the panel is gone.
 */
#include "app/LoginPanelBuilder.h"

#include "accounts/LoginPanel.h"
#include "app/PanelParts.h"
#include "platform/engine/Engine.h"
#include "platform/toolkit/RectTransform.h"

namespace PimAppContent {

using namespace PanelParts;
using Kelvo::Framework::UI::LoginPanel;
using Platform::Ref;
using Platform::Toolkit::ContentType;

namespace {

// A press action on the panel that outlives nothing it needs.
std::function<void()> On(LoginPanel& panel, void (LoginPanel::*operation)()) {
    // Binds a member function to the panel, so that every button can take the same kind of
    // argument-free action.
    return [self = Ref<LoginPanel>(panel), operation] {
        if (self) (self.Get()->*operation)();
    };
}

}  // namespace

LoginPanel& BuildLoginPanel(Platform::Engine& engine, Platform::GameObject& root) {
    auto& panel = Panel<LoginPanel>(engine, root, "LoginPanel");
    auto& content = Node(engine, "PanelLogin", panel.gameObject());
    panel.panelLogin = content;
    Caption(engine, "Title", content, {0, 215}, {700, 70}, "TITLE", 44);

    Caption(engine, "UserNameCaption", content, {-270, 110}, {200, 64}, "USERNAME", 26);
    panel.userNameField = Field(engine, "UserName", content, {90, 110}, "USERNAME", ContentType::Standard);
    Caption(engine, "PasswordCaption", content, {-270, 25}, {200, 64}, "PASSWORD", 26);
    panel.passwordField = Field(engine, "Password", content, {90, 25}, "PASSWORD", ContentType::Password);
    // Both fields share one handler, which gets the changed text but not which field it came from.
    // They are connected only after both are stored in the panel.
    for (auto* field : {panel.passwordField.Get(), panel.userNameField.Get()}) {
        field->onValueChanged
            .Connect([self = Ref<LoginPanel>(panel)](const std::string& text) {
                if (self) self->ValidateUserPassword(text);
            })
            .Release();
    }

    panel.loginButton = TextButton(engine, "LoginButton", content, {0, -80}, {360, 76}, "LOGIN_BUTTON", MAKER_MAGENTA,
                                   On(panel, &LoginPanel::Login));
    TextButton(engine, "RegisterButton", content, {-195, -185}, {350, 60}, "REGISTER_BUTTON", SOFT_MAGENTA,
               On(panel, &LoginPanel::Register));
    TextButton(engine, "RecoverButton", content, {195, -185}, {350, 60}, "FORGOT_PASSWORD_BUTTON", SOFT_MAGENTA,
               On(panel, &LoginPanel::RecoverPassword));
    // The close button hangs on the panel's own object, not on the content node, so it doesn't
    // depend on that node being shown.
    panel.closeButton = TextButton(engine, "CloseButton", panel.gameObject(), {375, 245}, {56, 56}, "CLOSE_BUTTON",
                                   SOFT_MAGENTA, On(panel, &LoginPanel::Close));

    auto& version = Label(engine, "Version", content, "", 18);
    // Anchored to the content's lower right corner, hence the negative x and positive y. The text
    // starts empty, and the panel gets the label through versionLabel.
    version.gameObject().GetComponent<Platform::Toolkit::RectTransform>()->Place({1.0f, 0.0f}, {-70, 22}, {120, 30});
    version.color = Platform::Color{0.55f, 0.55f, 0.55f, 1.0f};
    panel.versionLabel = version;
    return panel;
}

}  // namespace PimAppContent
