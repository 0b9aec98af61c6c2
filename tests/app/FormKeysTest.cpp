// The account forms typed on a desktop keyboard: Tab walks the fields in their order on the
// screen, Return presses the form's main button, Escape its close button, and a password
// shows nowhere on the screen.
#include "AccountRoadFixture.h"
#include "localization/KelvoLanguage.h"
#include "platform/render/SceneDrawing.h"
#include "platform/toolkit/EventSystem.h"
#include "platform/toolkit/InputField.h"
#include "ui/PimAppUI.h"

using Kelvo::Framework::Localization::KelvoLanguage;
using Kelvo::Framework::UI::EAlertType;
using Kelvo::Framework::UI::PimAppUI;
using Platform::EditKey;
using Platform::KeyCode;

// Drives the account forms by keyboard in a fresh run per test, each with its own temporary
// directory and brought to the login panel first. Input goes in through the run's user, and
// results are read back three ways: the text a field holds, the name of the selected object, and
// the text in the draw commands. Comparing held text with drawn text is what shows that a password
// is stored but not displayed.
class FormKeys : public AccountRoadFixture {
protected:
    // The path must name an object that carries an InputField, as both lookups are dereferenced
    // directly.
    static std::string Value(Run& run, const std::string& path) {
        return run.user.Find(Path(path))->GetComponent<Platform::Toolkit::InputField>()->text();
    }
    static std::string Focused(Run& run) {
        // With nothing selected the result is an empty string, so a lost focus fails the
        // comparison instead of crashing.
        const auto* selected = Platform::Toolkit::EventSystem::Current(run.engine)->selectedGameObject();
        return selected != nullptr ? selected->name() : "";
    }
    // Every text drawn on the screen, joined.
    static std::string Drawn(Run& run) {
        std::string out;
        // The newline after each text keeps neighbours from forming a false match: "sec" and "ret"
        // drawn separately do not read as "secret".
        for (const auto& command : Platform::DrawScene(run.engine).commands)
            if (const auto* text = std::get_if<Platform::DrawText>(&command)) out += text->text + "\n";
        return out;
    }
};

TEST_F(FormKeys, TabTakesThePasswordToItsFieldMaskedAndReturnLogsIn) {
    Testing::TempDir device;
    auto run = Start(device, false);
    auto& user = run->user;
    ASSERT_TRUE(AtTheLoginPanel(*run));
    ASSERT_TRUE(user.TypeInto(Path("LoginPanel/PanelLogin/UserName"), "name"));
    user.Key(EditKey::Tab);
    EXPECT_EQ(Focused(*run), "Password");
    user.Type("secret");
    EXPECT_EQ(Value(*run, "LoginPanel/PanelLogin/UserName"), "name");
    EXPECT_EQ(Value(*run, "LoginPanel/PanelLogin/Password"), "secret");
    const std::string drawn = Drawn(*run);
    EXPECT_EQ(drawn.find("secret"), std::string::npos) << drawn;
    EXPECT_NE(drawn.find("******|"), std::string::npos) << drawn;  // the focused field's caret

    user.Key(EditKey::BackTab);
    EXPECT_EQ(Focused(*run), "UserName");
    user.Press(KeyCode::Escape);  // the login panel has no close button to press
    EXPECT_TRUE(user.Shown(Path("LoginPanel/PanelLogin")));
    user.Key(EditKey::Return);
    const auto& alert = *PimAppUI::Instance()->alertPanel;
    EXPECT_EQ(alert.labels[static_cast<std::size_t>(EAlertType::Progress)]->text,
              KelvoLanguage::Get("LOGING_IN_POPUP_MESSAGE", "LOGIN_PANEL"));
    EXPECT_TRUE(alert.gameObject().activeSelf());
    // Checked again after focus has left the password field and the progress alert is up.
    EXPECT_EQ(Drawn(*run).find("secret"), std::string::npos);
}

TEST_F(FormKeys, TheRegistrationFormTabsInReadingOrderAndEscapeGoesBack) {
    Testing::TempDir device;
    auto run = Start(device, false);
    auto& user = run->user;
    ASSERT_TRUE(AtTheLoginPanel(*run));
    ASSERT_TRUE(user.Tap(Path("LoginPanel/PanelLogin/RegisterButton")));
    ASSERT_TRUE(Opened(*run, "RegisterPanel/PanelRegister"));
    ASSERT_TRUE(user.Tap(Path("RegisterPanel/PanelRegister/User Name")));
    std::vector<std::string> order{Focused(*run)};
    // Five fields and five Tabs give six names, so the last one proves that Tab wraps from "Age"
    // to "User Name".
    for (int i = 0; i < 5; ++i) {
        user.Key(EditKey::Tab);
        order.push_back(Focused(*run));
    }
    EXPECT_EQ(order,
              (std::vector<std::string>{"User Name", "Password", "Confirm Password", "Answer", "Age", "User Name"}));
    // Focus is on the first field here, so this step checks the wrap backwards.
    user.Key(EditKey::BackTab);
    EXPECT_EQ(Focused(*run), "Age");

    user.Press(KeyCode::Escape);
    ASSERT_TRUE(Opened(*run, "LoginPanel/PanelLogin"));
    EXPECT_FALSE(user.Shown(Path("RegisterPanel/PanelRegister")));
}
