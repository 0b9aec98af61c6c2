// A new player registers through the panels against the reference service, is refused
// for a taken name, passwords that differ and a bad age, cannot send without accepting
// the policy (the panel says so), and then logs in with the new account, its name filled in.
#include "AccountRoadFixture.h"
#include "accounts/LoginPanel.h"
#include "accounts/RegisterPanel.h"
#include "core/PimApp.h"
#include "localization/KelvoLanguage.h"
#include "platform/toolkit/Button.h"
#include "platform/toolkit/Text.h"
#include "ui/PimAppUI.h"

using Kelvo::Framework::Localization::KelvoLanguage;
using Kelvo::Framework::Managers::PimApp;
using Kelvo::Framework::UI::EAlertType;
using Kelvo::Framework::UI::PimAppUI;
using Kelvo::Framework::UI::RegisterPanel;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

class RegistrationRoad : public AccountRoadFixture {
protected:
    static constexpr const char* FORM = "RegisterPanel/PanelRegister/";

    static std::string Field(const std::string& name) { return Path(std::string(FORM) + name); }
    static std::string Sheet(const std::string& key) { return KelvoLanguage::Get(key, RegisterPanel::SHEET); }
    static const Kelvo::Framework::UI::AlertPanel& Alert() { return *PimAppUI::Instance()->alertPanel; }
    static std::string AlertText() { return Alert().labels[static_cast<std::size_t>(Alert().curretAlertType)]->text; }
    static bool RegisterEnabled() {
        return PimAppUI::Instance()
            ->registerPanel->gameObject()
            .FindChild("PanelRegister/Register Button")
            ->GetComponent<Platform::Toolkit::Button>()
            ->interactable;
    }

    // Sends the form and waits for the service's answer in the alert, then for the alert
    // to go.
    static void Send(Run& run, EAlertType outcome, const std::string& message) {
        ASSERT_TRUE(run.user.Tap(Field("Register Button")));
        ASSERT_TRUE(run.user.WaitUntil([] { return Alert().curretAlertType != EAlertType::Progress; }));
        // The progress look kept its text: it was shown, however fast the answer came.
        EXPECT_EQ(Alert().labels[static_cast<std::size_t>(EAlertType::Progress)]->text, "Registrando...");
        EXPECT_EQ(Alert().curretAlertType, outcome);
        EXPECT_EQ(AlertText(), message);
        run.user.Wait(2.6);
        EXPECT_FALSE(Alert().gameObject().activeSelf());
    }
};

TEST_F(RegistrationRoad, RefusalsFirstThenANewAccountThatLogsIn) {
    const std::string name = "Zoë \"&=%\" 🐱";
    const std::string password = "p&ss=w%rd \"ñ\" 🐱+";
    Testing::TempDir device;
    auto run = Start(device, true);
    auto& user = run->user;
    ASSERT_TRUE(AtTheLoginPanel(*run));
    ASSERT_TRUE(user.Tap(Path("LoginPanel/PanelLogin/RegisterButton")));
    ASSERT_TRUE(Opened(*run, "RegisterPanel/PanelRegister"));

    // The catalogue's four questions, in the panel's own Spanish texts.
    const auto& panel = static_cast<const RegisterPanel&>(*PimAppUI::Instance()->registerPanel);
    EXPECT_THAT(user.Options(Field("Question")), ElementsAreArray(panel.QuestionEs));
    EXPECT_FALSE(RegisterEnabled());
    ASSERT_TRUE(user.TypeInto(Field("User Name"), "demo"));
    ASSERT_TRUE(user.TypeInto(Field("Password"), password));
    ASSERT_TRUE(user.TypeInto(Field("Confirm Password"), password));
    ASSERT_TRUE(user.Choose(Field("Question"), 2));
    ASSERT_TRUE(user.TypeInto(Field("Answer Row/Answer"), "Señor Bigotes & Cía."));
    ASSERT_TRUE(user.TypeInto(Field("Answer Row/Age"), "7"));
    EXPECT_FALSE(RegisterEnabled());
    ASSERT_TRUE(user.Tap(Field("Accept Privacy Policy")));
    EXPECT_TRUE(RegisterEnabled());
    Send(*run, EAlertType::Error, Sheet("MSG_301"));

    ASSERT_TRUE(user.Retype(Field("User Name"), name));
    ASSERT_TRUE(user.Retype(Field("Confirm Password"), password + "x"));
    Send(*run, EAlertType::Error, Sheet("MSG_302"));

    ASSERT_TRUE(user.Retype(Field("Confirm Password"), password));
    ASSERT_TRUE(user.Retype(Field("Answer Row/Age"), "3"));
    // The age is told at once, but the service has the last word.
    EXPECT_EQ(AlertText(), Sheet("ERROR_RANGE_AGE"));
    user.Wait(2.6);
    Send(*run, EAlertType::Error, Sheet("MSG_304"));

    ASSERT_TRUE(user.Retype(Field("Answer Row/Age"), "7"));
    ASSERT_TRUE(user.Tap(Field("Accept Privacy Policy")));
    EXPECT_FALSE(RegisterEnabled());
    ASSERT_TRUE(user.Tap(Field("Register Button")));  // refused by the button: nothing is sent
    EXPECT_TRUE(Alert().gameObject().activeSelf());   // but it says what is missing
    EXPECT_EQ(Alert().curretAlertType, EAlertType::Error);
    EXPECT_EQ(AlertText(), Sheet("MISSING_PRIVACY_POLICY"));
    user.Wait(2.6);
    ASSERT_TRUE(user.Tap(Field("Accept Privacy Policy")));
    Send(*run, EAlertType::Success, Sheet("MSG_300"));

    // Back at the login panel with empty fields (registering does not log in); the
    // account logs in.
    EXPECT_FALSE(user.Shown(Path("RegisterPanel")));
    ASSERT_TRUE(Opened(*run, "LoginPanel/PanelLogin"));
    const auto& login = *PimAppUI::Instance()->loginPanel;
    EXPECT_EQ(login.userNameField->text(), "");
    EXPECT_EQ(login.passwordField->text(), "");
    ASSERT_TRUE(user.TypeInto(Path("LoginPanel/PanelLogin/UserName"), name));
    ASSERT_TRUE(user.TypeInto(Path("LoginPanel/PanelLogin/Password"), password));
    ASSERT_TRUE(user.Tap(Path("LoginPanel/PanelLogin/LoginButton")));
    ASSERT_TRUE(user.WaitUntil([] { return Alert().curretAlertType == EAlertType::Success; }));
    EXPECT_EQ(PimApp::playerData().username, name);
    EXPECT_NE(PimApp::playerData().id, "0");
    EXPECT_THAT(Errors(*run), IsEmpty());
}
