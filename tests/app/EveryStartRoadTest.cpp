// From every way the app can start, in Spanish, English and Ukrainian, a child reaches the
// game through the panels against the reference service, and every step on the way has
// the way on or back it needs: play without an account, back from each recovery step, a
// refused press that says what is missing. The messages tell each case as it is.
#include "AccountRoadFixture.h"
#include "accounts/LoginPanel.h"
#include "accounts/PasswordResetPanel.h"
#include "accounts/RegisterPanel.h"
#include "core/PimApp.h"
#include "localization/KelvoLanguage.h"
#include "platform/toolkit/Text.h"
#include "ui/PimAppUI.h"

#include <algorithm>

using Kelvo::Framework::Localization::KelvoLanguage;
using Kelvo::Framework::Managers::PimApp;
using Kelvo::Framework::UI::EAlertType;
using Kelvo::Framework::UI::LoginPanel;
using Kelvo::Framework::UI::PasswordResetPanel;
using Kelvo::Framework::UI::PimAppUI;
using Kelvo::Framework::UI::RegisterPanel;
using Platform::SystemLanguage;
using ::testing::IsEmpty;

namespace {

// Each path ends in a slash, so that In can put a control's name straight after it.
constexpr const char* LOGIN = "LoginPanel/PanelLogin/";
constexpr const char* FIND = "PasswordResetPanel/PanelPasswordReset/";
constexpr const char* METHOD1 = "PasswordResetMethod1Panel/Panel1Method/";
constexpr const char* METHOD2 = "PasswordResetMethod2Panel/Panel2Method/";
constexpr const char* NEW_PASSWORD = "PasswordResetNewPasswordPanel/PanelPasswordNew/";
constexpr const char* REGISTER = "RegisterPanel/PanelRegister/";
constexpr const char* DEMO_PASSWORD = "demo-pim-2024";

// What the tests below share: moving through the panels, reading the alert and waiting for the
// game. The helpers that answer with an AssertionResult tell why they failed and leave it to the
// caller to stop.
class EveryStartFixture : public AccountRoadFixture {
protected:
    // In(LOGIN, "UserName") gives PimApp/PimAppUI/LoginPanel/PanelLogin/UserName.
    static std::string In(const char* panel, const std::string& rest) { return Path(panel + rest); }
    static const Kelvo::Framework::UI::AlertPanel& Alert() { return *PimAppUI::Instance()->alertPanel; }
    // The alert's type is also the index of the label that shows it, so the text is read from the
    // label in use.
    static std::string AlertText() { return Alert().labels[static_cast<std::size_t>(Alert().curretAlertType)]->text; }

    // Waits for the alert to tell `key` of `sheet` in the run's language as `type`, then
    // for it to go.
    static ::testing::AssertionResult Told(Run& run, const char* sheet, const std::string& key,
                                           EAlertType type = EAlertType::Error) {
        // A key that the sheet lacks fails at once and by name, not as an alert that never came.
        if (!KelvoLanguage::Has(key, sheet)) return ::testing::AssertionFailure() << key << " is not in " << sheet;
        const std::string text = KelvoLanguage::Get(key, sheet);
        // All three are asked for together: a label may keep its text after the alert has gone,
        // and the same words under another type would be a different message.
        if (!run.user.WaitUntil([&] {
                return Alert().gameObject().activeSelf() && Alert().curretAlertType == type && AlertText() == text;
            }))
            return ::testing::AssertionFailure()
                   << "the alert never told " << key << "; it shows '" << AlertText() << "'";
        // The alert must be gone before the caller goes on. Otherwise a second Told for the same
        // key, as after repeated wrong passwords, could be satisfied by the old alert.
        run.user.Wait(2.6);
        return ::testing::AssertionSuccess();
    }
    // Online, a player with trophies sees them first and goes on from their panel.
    static ::testing::AssertionResult InTheGame(Run& run) {
        const std::string trophies = Path("TrophiesPanel/PanelTrophies/CloseButton");
        // Waits for whichever comes first, the game or the close button of the trophies, since the
        // caller need not know whether this player has any.
        if (!run.user.WaitUntil([&] { return run.road->inGame() || run.user.Shown(trophies); }, 30.0))
            return ::testing::AssertionFailure() << "the game never came";
        if (!run.road->inGame()) {
            // Lets the trophies panel finish opening before its button is tapped.
            run.user.Wait(0.6);
            if (auto tapped = run.user.Tap(trophies); !tapped) return tapped;
            if (!run.user.WaitUntil([&] { return run.road->inGame(); }, 30.0))
                return ::testing::AssertionFailure() << "the game never came after the trophies";
        }
        return ::testing::AssertionSuccess();
    }
    // Retype and not TypeInto, as the fields may hold an earlier attempt. An ASSERT in here leaves
    // this method alone, not the test that called it, which goes on to its own next check.
    static void LogIn(Run& run, const std::string& name, const std::string& password) {
        ASSERT_TRUE(run.user.Retype(In(LOGIN, "UserName"), name));
        ASSERT_TRUE(run.user.Retype(In(LOGIN, "Password"), password));
        ASSERT_TRUE(run.user.Tap(In(LOGIN, "LoginButton")));
    }
    // A first run that logs in as the demo player, so that the next one offers it.
    void StoreTheDemoPlayer(const Testing::TempDir& device, SystemLanguage language) {
        // The run is local, so its engine has quit by the time this returns and the next run can
        // start on the same device. What the login stored stays behind in the device's folder.
        auto first = Start(device, true, language);
        ASSERT_TRUE(AtTheLoginPanel(*first));
        LogIn(*first, "demo", DEMO_PASSWORD);
        // Waits until the login has led into the game, so that the run is not ended halfway
        // through it.
        ASSERT_TRUE(InTheGame(*first));
    }
    // From the login panel to the first step of a player's recovery. The service picks the step by
    // the player, so `method` has to be the one that goes with `name`: METHOD1 for demo, METHOD2
    // for demo2.
    static void FindUser(Run& run, const std::string& name, const char* method) {
        ASSERT_TRUE(run.user.Tap(In(LOGIN, "RecoverButton")));
        ASSERT_TRUE(Opened(run, "PasswordResetPanel/PanelPasswordReset"));
        ASSERT_TRUE(run.user.TypeInto(In(FIND, "User Name"), name));
        ASSERT_TRUE(run.user.Tap(In(FIND, "Find Button")));
        // Takes the closing slash off, since Opened wants the panel's content itself and not a
        // control inside it.
        ASSERT_TRUE(Opened(run, std::string(method).substr(0, std::string(method).size() - 1)));
    }
    static ::testing::AssertionResult AtTheActiveSessionPanel(Run& run) {
        run.user.Wait(0.1);  // every panel is shown until the scene's start hides it
        return Opened(run, "ActiveSessionPanel/PanelActiveSession");
    }
    // Back at the login panel with no recovery step left over it.
    static ::testing::AssertionResult BackAtTheLoginPanel(Run& run) {
        // The wait in Opened also gives a closing step the time to leave the screen before the
        // steps are looked for.
        if (!Opened(run, "LoginPanel/PanelLogin")) return ::testing::AssertionFailure() << "no login panel";
        for (const char* step : {"PasswordResetPanel", "PasswordResetMethod1Panel", "PasswordResetMethod2Panel",
                                 "PasswordResetNewPasswordPanel"})
            if (run.user.Shown(Path(step))) return ::testing::AssertionFailure() << step << " is still shown";
        return ::testing::AssertionSuccess();
    }
};

// The first four have the service throughout. Offline has neither service nor probe, and
// ServiceLost loses the service on the way.
enum class Beginning { Fresh, StoredPlayer, SomeoneElse, ForgottenPassword, Offline, ServiceLost };

// `name` is only a pointer, so its text has to outlive the case; AllStarts sees to that.
struct StartCase {
    SystemLanguage language;
    Beginning beginning;
    const char* name;
};

// Found by googletest when it prints a parameter; without it a failure would show the case as raw
// bytes.
void PrintTo(const StartCase& c, std::ostream* out) { *out << c.name; }

// The fixture is already a ::testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second one.
class EveryStart : public EveryStartFixture, public ::testing::WithParamInterface<StartCase> {};

// Each beginning has its own way through the panels up to the last press; the wait for the game
// and the checks on who plays are shared after the switch.
TEST_P(EveryStart, ReachesTheGameWithAWayOnFromEveryStep) {
    const SystemLanguage language = GetParam().language;
    // Declared before the run, so that the folder is still there when the run's engine quits.
    Testing::TempDir device;
    std::unique_ptr<Run> run;
    // "0" stands for the default player. A beginning that ends in a login puts the player's name
    // here, and the checks at the end go by it.
    std::string player = "0";
    switch (GetParam().beginning) {
        case Beginning::Fresh: {
            // A new family: the empty forms say what they miss, the new account's name
            // waits in the login panel.
            run = Start(device, true, language);
            auto& user = run->user;
            ASSERT_TRUE(AtTheLoginPanel(*run));
            // Each refused press tells one missing thing, and filling that in brings out the next:
            // first the name, then the password.
            ASSERT_TRUE(user.Tap(In(LOGIN, "LoginButton")));
            ASSERT_TRUE(Told(*run, LoginPanel::SHEET, "MISSING_USERNAME"));
            ASSERT_TRUE(user.TypeInto(In(LOGIN, "UserName"), "Nube"));
            ASSERT_TRUE(user.Tap(In(LOGIN, "LoginButton")));
            ASSERT_TRUE(Told(*run, LoginPanel::SHEET, "MISSING_PASSWORD"));
            ASSERT_TRUE(user.Tap(In(LOGIN, "RegisterButton")));
            ASSERT_TRUE(Opened(*run, "RegisterPanel/PanelRegister"));
            // The form is refused in the same manner: name, confirmation, question and policy,
            // each told while those before it are filled. The password goes in together with the
            // name, so its own message does not come up here.
            ASSERT_TRUE(user.Tap(In(REGISTER, "Register Button")));
            ASSERT_TRUE(Told(*run, RegisterPanel::SHEET, "MISSING_USERNAME"));
            ASSERT_TRUE(user.TypeInto(In(REGISTER, "User Name"), "Nube"));
            ASSERT_TRUE(user.TypeInto(In(REGISTER, "Password"), "cielo-azul"));
            ASSERT_TRUE(user.Tap(In(REGISTER, "Register Button")));
            ASSERT_TRUE(Told(*run, RegisterPanel::SHEET, "MISSING_CONFIRM_PASSWORD"));
            ASSERT_TRUE(user.TypeInto(In(REGISTER, "Confirm Password"), "cielo-azul"));
            ASSERT_TRUE(user.Tap(In(REGISTER, "Register Button")));
            ASSERT_TRUE(Told(*run, RegisterPanel::SHEET, "MISSING_QUESTION"));
            // Index 2 is the third question of the list. The choice opens the way to the answer
            // and age fields, which are both filled before the next press.
            ASSERT_TRUE(user.Choose(In(REGISTER, "Question"), 2));
            ASSERT_TRUE(user.TypeInto(In(REGISTER, "Answer Row/Answer"), "Bigotes"));
            ASSERT_TRUE(user.TypeInto(In(REGISTER, "Answer Row/Age"), "6"));
            ASSERT_TRUE(user.Tap(In(REGISTER, "Register Button")));
            ASSERT_TRUE(Told(*run, RegisterPanel::SHEET, "MISSING_PRIVACY_POLICY"));
            ASSERT_TRUE(user.Tap(In(REGISTER, "Accept Privacy Policy")));
            ASSERT_TRUE(user.Tap(In(REGISTER, "Register Button")));
            ASSERT_TRUE(Told(*run, RegisterPanel::SHEET, "MSG_300", EAlertType::Success));
            ASSERT_TRUE(Opened(*run, "LoginPanel/PanelLogin"));
            // "Nube" was typed into this panel before the registration, yet both fields are empty
            // after it, so name and password are typed anew.
            EXPECT_EQ(PimAppUI::Instance()->loginPanel->userNameField->text(), "");
            EXPECT_EQ(PimAppUI::Instance()->loginPanel->passwordField->text(), "");
            ASSERT_TRUE(user.TypeInto(In(LOGIN, "UserName"), "Nube"));
            ASSERT_TRUE(user.TypeInto(In(LOGIN, "Password"), "cielo-azul"));
            ASSERT_TRUE(user.Tap(In(LOGIN, "LoginButton")));
            // The success message has to come and go before the wait for the game begins.
            ASSERT_TRUE(Told(*run, LoginPanel::SHEET, "MSG_200", EAlertType::Success));
            player = "Nube";
            break;
        }
        case Beginning::StoredPlayer:
            // Takes a whole run of its own; the second one on the same device then opens with the
            // question whether demo is playing.
            StoreTheDemoPlayer(device, language);
            run = Start(device, true, language);
            ASSERT_TRUE(AtTheActiveSessionPanel(*run));
            // No password is asked for: confirming the stored player is enough.
            ASSERT_TRUE(run->user.Tap(Path("ActiveSessionPanel/PanelActiveSession/ConfirmButton")));
            player = "demo";
            break;
        case Beginning::SomeoneElse:
            // Someone else, without an account of their own, plays as the default player.
            StoreTheDemoPlayer(device, language);
            run = Start(device, true, language);
            ASSERT_TRUE(AtTheActiveSessionPanel(*run));
            ASSERT_TRUE(run->user.Tap(Path("ActiveSessionPanel/PanelActiveSession/DenyButton")));
            ASSERT_TRUE(Opened(*run, "LoginPanel/PanelLogin"));
            // With no close button on the login panel, the button to play without an account is
            // the way on. `player` stays "0", although the service is up and demo is stored.
            EXPECT_FALSE(run->user.Shown(Path("LoginPanel/CloseButton")));
            ASSERT_TRUE(run->user.Tap(In(LOGIN, "PlayWithoutAccountButton")));
            break;
        case Beginning::ForgottenPassword: {
            // A first look at the recovery, backed out of; the password comes back to mind.
            run = Start(device, true, language);
            auto& user = run->user;
            ASSERT_TRUE(AtTheLoginPanel(*run));
            ASSERT_TRUE(user.Tap(In(LOGIN, "RecoverButton")));
            ASSERT_TRUE(Opened(*run, "PasswordResetPanel/PanelPasswordReset"));
            // Pressed with no name typed, which is answered by a message instead of a step
            // forward.
            ASSERT_TRUE(user.Tap(In(FIND, "Find Button")));
            ASSERT_TRUE(Told(*run, PasswordResetPanel::SHEET, "MSG_802"));
            ASSERT_TRUE(user.TypeInto(In(FIND, "User Name"), "demo"));
            ASSERT_TRUE(user.Tap(In(FIND, "Find Button")));
            ASSERT_TRUE(Opened(*run, "PasswordResetMethod1Panel/Panel1Method"));
            ASSERT_TRUE(user.Tap(In(METHOD1, "Continue Button")));
            ASSERT_TRUE(Told(*run, PasswordResetPanel::SHEET, "MISSING_QUESTION"));
            // Which question is picked does not matter, as no answer will be given. The press
            // after it shows that the question alone is not enough.
            ASSERT_TRUE(user.Choose(In(METHOD1, "Question"), 0));
            ASSERT_TRUE(user.Tap(In(METHOD1, "Continue Button")));
            ASSERT_TRUE(Told(*run, PasswordResetPanel::SHEET, "MISSING_ANSWER"));
            // Escape leaves the whole recovery and not just this step. The old password still logs
            // in afterwards, so looking around has changed nothing.
            user.Press(Platform::KeyCode::Escape);
            ASSERT_TRUE(BackAtTheLoginPanel(*run));
            LogIn(*run, "demo", DEMO_PASSWORD);
            player = "demo";
            break;
        }
        case Beginning::Offline:
            // StartWith is used directly because Start keeps the probe answering even with the
            // service down. Here the probe is out of reach too, so no login panel is waited for
            // and the game should come by itself.
            run = StartWith(device, NOBODY, "http://" + std::string(NOBODY) + "/", Testing::LocalService::TOKEN,
                            service.CaFile(), language);
            run->user.Wait(0.1);  // every panel is shown until the scene's start hides it
            break;
        case Beginning::ServiceLost:
            // The service goes between the version check and the login: offline play.
            run = Start(device, true, language);
            ASSERT_TRUE(AtTheLoginPanel(*run));
            // Stopped only once the login panel is up, so the version check has had its answer and
            // the login is the first request to fail. After the message the game opens for the
            // default player.
            service.Stop();
            LogIn(*run, "demo", DEMO_PASSWORD);
            ASSERT_TRUE(Told(*run, LoginPanel::SHEET, "ERROR_NO_INTERNET"));
            break;
    }
    ASSERT_TRUE(InTheGame(*run));
    // The language given to the device has to last all the way into the game.
    EXPECT_EQ(KelvoLanguage::CurrentLanguage(), KelvoLanguage::LanguageNameToCode(language));
    if (player == "0") {
        EXPECT_EQ(PimApp::playerData().id, "0");
        // Holds for SomeoneElse too, where the service does answer: playing without an account
        // counts as being offline.
        EXPECT_FALSE(PimApp::internetAvailable());
    } else {
        EXPECT_EQ(PimApp::playerData().username, player);
        EXPECT_NE(PimApp::playerData().id, "0");
    }
    // Failed connections are left out by Errors, so the starts without a service are held to the
    // same rule as the others.
    EXPECT_THAT(Errors(*run), IsEmpty());
}

// Every beginning in each language: three times six, 18 cases.
std::vector<StartCase> AllStarts() {
    const std::pair<SystemLanguage, const char*> languages[] = {
        {SystemLanguage::Spanish, "ES"}, {SystemLanguage::English, "EN"}, {SystemLanguage::Ukrainian, "UK"}};
    const std::pair<Beginning, const char*> beginnings[] = {{Beginning::Fresh, "Fresh"},
                                                            {Beginning::StoredPlayer, "StoredPlayer"},
                                                            {Beginning::SomeoneElse, "SomeoneElse"},
                                                            {Beginning::ForgottenPassword, "ForgottenPassword"},
                                                            {Beginning::Offline, "Offline"},
                                                            {Beginning::ServiceLost, "ServiceLost"}};
    // The cases keep bare pointers into these strings, so the strings have to live as long as the
    // tests do.
    static std::vector<std::string> names;
    std::vector<StartCase> out;
    // Room for all 18 names at once. If the vector grew, its strings would move, and a short one
    // such as Fresh_ES, which may be stored inside the string object itself, would leave its case
    // with a dead pointer.
    names.reserve(std::size(languages) * std::size(beginnings));
    for (const auto& [language, code] : languages)
        for (const auto& [beginning, what] : beginnings) {
            names.push_back(std::string(what) + "_" + code);
            out.push_back({language, beginning, names.back().c_str()});
        }
    return out;
}

INSTANTIATE_TEST_SUITE_P(Roads, EveryStart, ::testing::ValuesIn(AllStarts()),
                         [](const auto& info) { return std::string(info.param.name); });

// Each later recovery step goes back to the login panel, by its close button or Escape,
// with the password as it was.
enum class Step { Method1, Method2, NewPassword };

// With `escape` the step is left by the key, otherwise by the panel's own close button.
struct BackCase {
    Step step;
    bool escape;
    const char* name;
};

void PrintTo(const BackCase& c, std::ostream* out) { *out << c.name; }

class RecoveryStepBack : public EveryStartFixture, public ::testing::WithParamInterface<BackCase> {};

// Goes forward to the step, leaves it, and then logs in with the old password to show that the
// recovery has changed nothing.
TEST_P(RecoveryStepBack, LeadsToTheLoginPanel) {
    Testing::TempDir device;
    auto run = Start(device, true);
    auto& user = run->user;
    ASSERT_TRUE(AtTheLoginPanel(*run));
    // The panel whose close button is tapped at the end; the later steps put their own here.
    const char* content = METHOD1;
    switch (GetParam().step) {
        case Step::Method1: FindUser(*run, "demo", METHOD1); break;
        case Step::Method2:
            FindUser(*run, "demo2", METHOD2);
            content = METHOD2;
            break;
        case Step::NewPassword: {
            // The new password panel has no short cut: the first method has to be answered
            // correctly to get there.
            FindUser(*run, "demo", METHOD1);
            const auto questions = user.Options(In(METHOD1, "Question"));
            // Looked up by its text, so the order of the list does not matter. The text is the
            // Spanish one, the language Start uses when none is given.
            const auto pet = std::find(questions.begin(), questions.end(), "¿Que nombre le pondrías a tu mascota?");
            ASSERT_NE(pet, questions.end());
            // The distance from the start of the list is the index that Choose takes: the second
            // entry gives 1.
            ASSERT_TRUE(user.Choose(In(METHOD1, "Question"), static_cast<int>(pet - questions.begin())));
            const auto answers = user.Options(In(METHOD1, "Answer"));
            const auto right = std::find(answers.begin(), answers.end(), "Bigotes");
            ASSERT_NE(right, answers.end());
            ASSERT_TRUE(user.Choose(In(METHOD1, "Answer"), static_cast<int>(right - answers.begin())));
            ASSERT_TRUE(user.Tap(In(METHOD1, "Continue Button")));
            ASSERT_TRUE(Opened(*run, "PasswordResetNewPasswordPanel/PanelPasswordNew"));
            content = NEW_PASSWORD;
            break;
        }
    }
    if (GetParam().escape) {
        user.Press(Platform::KeyCode::Escape);
    } else {
        ASSERT_TRUE(user.Tap(In(content, "Close Button")));
    }
    ASSERT_TRUE(BackAtTheLoginPanel(*run));
    // The password from before the recovery has to be accepted, and the message for a good login
    // told.
    LogIn(*run, "demo", DEMO_PASSWORD);
    ASSERT_TRUE(Told(*run, LoginPanel::SHEET, "MSG_200", EAlertType::Success));
    ASSERT_TRUE(InTheGame(*run));
    EXPECT_THAT(Errors(*run), IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(Steps, RecoveryStepBack,
                         ::testing::Values(BackCase{Step::Method1, false, "Method1ByItsButton"},
                                           BackCase{Step::Method1, true, "Method1ByEscape"},
                                           BackCase{Step::Method2, false, "Method2ByItsButton"},
                                           BackCase{Step::Method2, true, "Method2ByEscape"},
                                           BackCase{Step::NewPassword, false, "NewPasswordByItsButton"},
                                           BackCase{Step::NewPassword, true, "NewPasswordByEscape"}),
                         [](const auto& info) { return std::string(info.param.name); });

// Locks tell what they are: a wait, not a ban; come back tomorrow, not a wrong answer.
TEST_F(EveryStartFixture, FiveWrongPasswordsAreToldAsAWaitOfAQuarterOfAnHour) {
    Testing::TempDir device;
    auto run = Start(device, true);
    ASSERT_TRUE(AtTheLoginPanel(*run));
    // Four wrong passwords get the plain message for a wrong one; the fifth, after the loop,
    // brings the lock.
    for (int attempt = 1; attempt <= 4; ++attempt) {
        LogIn(*run, "demo", "not-it");
        ASSERT_TRUE(Told(*run, LoginPanel::SHEET, "MSG_203")) << attempt;
    }
    LogIn(*run, "demo", "not-it");
    ASSERT_TRUE(Told(*run, LoginPanel::SHEET, "MSG_201"));
    // The wording is checked as well as the key, since it is what tells the family to wait 15
    // minutes. It is in Spanish because the run is.
    EXPECT_EQ(KelvoLanguage::Get("MSG_201", LoginPanel::SHEET),
              "Demasiadas contraseñas incorrectas. Espera 15 minutos y vuelve a intentarlo.");
    // The right password is refused in the same words: while the lock lasts, the password makes no
    // difference.
    LogIn(*run, "demo", DEMO_PASSWORD);
    ASSERT_TRUE(Told(*run, LoginPanel::SHEET, "MSG_201"));
    EXPECT_THAT(Errors(*run), IsEmpty());
}

TEST_F(EveryStartFixture, TheRightAnswerAfterTwoWrongOnesIsToldToComeBackTomorrow) {
    Testing::TempDir device;
    auto run = Start(device, true);
    auto& user = run->user;
    ASSERT_TRUE(AtTheLoginPanel(*run));
    ASSERT_TRUE(user.Tap(In(LOGIN, "RecoverButton")));
    ASSERT_TRUE(Opened(*run, "PasswordResetPanel/PanelPasswordReset"));
    // Typed once for all three attempts; each one starts again from the find button with the name
    // still in its field.
    ASSERT_TRUE(user.TypeInto(In(FIND, "User Name"), "demo"));
    // The right one, or else the first wrong one.
    const auto answer = [&](bool right) {
        ASSERT_TRUE(user.Tap(In(FIND, "Find Button")));
        ASSERT_TRUE(Opened(*run, "PasswordResetMethod1Panel/Panel1Method"));
        const auto questions = user.Options(In(METHOD1, "Question"));
        const auto pet = std::find(questions.begin(), questions.end(), "¿Que nombre le pondrías a tu mascota?");
        ASSERT_NE(pet, questions.end());
        ASSERT_TRUE(user.Choose(In(METHOD1, "Question"), static_cast<int>(pet - questions.begin())));
        const auto answers = user.Options(In(METHOD1, "Answer"));
        // The comparison with `right` turns the search round. With the answers Ana and Bigotes,
        // true finds Bigotes at 1 and false finds Ana at 0.
        const auto at = std::find_if(answers.begin(), answers.end(),
                                     [&](const std::string& text) { return (text == "Bigotes") == right; });
        ASSERT_NE(at, answers.end());
        ASSERT_TRUE(user.Choose(In(METHOD1, "Answer"), static_cast<int>(at - answers.begin())));
        ASSERT_TRUE(user.Tap(In(METHOD1, "Continue Button")));
    };
    // Two wrong answers, each told as wrong; together they use up the tries.
    for (int attempt = 1; attempt <= 2; ++attempt) {
        answer(false);
        ASSERT_TRUE(Told(*run, PasswordResetPanel::SHEET, "MSG_807")) << attempt;
        // On top of the wait in Told, so that the recovery panel is back in front before the next
        // attempt taps its button.
        user.Wait(1.0);
    }
    // The answer is right this time, yet the message is the one for no tries left and not the one
    // for a wrong answer.
    answer(true);
    ASSERT_TRUE(Told(*run, PasswordResetPanel::SHEET, "MSG_808"));
    user.Wait(1.0);
    EXPECT_TRUE(user.Shown(In(FIND, "Find Button")));  // the recovery panel stays, its way back with it
    EXPECT_THAT(Errors(*run), IsEmpty());
}

}  // namespace
