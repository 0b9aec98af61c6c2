// A player who forgot the password recovers it through the panels against the reference
// service, by either question method: wrong answers first, then the right ones, a new
// password refused for a typing slip and then saved, and a login with it. A player who
// registered while the maker had withdrawn a question recovers by the question chosen.
#include "AccountRoadFixture.h"
#include "accounts/LoginPanel.h"
#include "accounts/PasswordResetPanel.h"
#include "accounts/RegisterPanel.h"
#include "core/PimApp.h"
#include "localization/KelvoLanguage.h"
#include "platform/toolkit/Button.h"
#include "platform/toolkit/Text.h"
#include "ui/PimAppUI.h"

#include <algorithm>
#include <array>

using Kelvo::Framework::Localization::KelvoLanguage;
using Kelvo::Framework::Managers::PimApp;
using Kelvo::Framework::UI::EAlertType;
using Kelvo::Framework::UI::PasswordResetPanel;
using Kelvo::Framework::UI::PimAppUI;
using Kelvo::Framework::UI::RegisterPanel;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Walks the whole recovery in steps that must run in order: ToTheRecoveryPanel, FindUser, the
// choices made by the test itself, then SaveNewPasswordAndLogIn. Each helper expects the panel on
// which the step before it ended. They use ASSERT inside, which ends only the helper, so a test
// runs on after a failed step and may report further failures.
class RecoveryRoad : public AccountRoadFixture {
protected:
    static constexpr const char* FIND = "PasswordResetPanel/PanelPasswordReset/";
    static constexpr const char* METHOD1 = "PasswordResetMethod1Panel/Panel1Method/";
    static constexpr const char* METHOD2 = "PasswordResetMethod2Panel/Panel2Method/";
    static constexpr const char* NEW_PASSWORD = "PasswordResetNewPasswordPanel/PanelPasswordNew/";

    static std::string Sheet(const std::string& key) { return KelvoLanguage::Get(key, PasswordResetPanel::SHEET); }
    static const Kelvo::Framework::UI::AlertPanel& Alert() { return *PimAppUI::Instance()->alertPanel; }
    // Shows the label of the current alert type only. The other labels keep their last texts,
    // which FindUser makes use of.
    static std::string AlertText() { return Alert().labels[static_cast<std::size_t>(Alert().curretAlertType)]->text; }
    // Takes the path without Path(), unlike the calls on `user`, and wraps it here. Passing a path
    // that is already wrapped would wrap it twice.
    static bool Enabled(const std::string& path, const PanelDriver& user) {
        return user.Find(Path(path))->GetComponent<Platform::Toolkit::Button>()->interactable;
    }
    static int IndexOf(const std::vector<std::string>& options, const std::string& text) {
        const auto it = std::find(options.begin(), options.end(), text);
        // Gives -1 for a missing text, which is no option to choose. The tests therefore check
        // that the text is on offer before they pass the result to Choose.
        return it == options.end() ? -1 : static_cast<int>(it - options.begin());
    }
    // The first option that is not `text`.
    static int OtherThan(const std::vector<std::string>& options, const std::string& text) {
        // With {"Bigotes", "Toby"} and "Bigotes" this gives 1; with the two swapped it gives 0. A
        // text that is not in the list also gives 0, as IndexOf is then -1. If `text` comes first
        // there must be a second option.
        return IndexOf(options, text) == 0 ? 1 : 0;
    }
    // Waits for the alert to show `key` of the recovery sheet as `type`.
    static ::testing::AssertionResult Told(Run& run, EAlertType type, const std::string& key) {
        // The lambda reads the alert anew at each poll. Unlike a wait for the alert to go, this
        // returns while it is still showing, so callers pause before they look at the panel
        // beneath.
        if (!run.user.WaitUntil([&] {
                return Alert().gameObject().activeSelf() && Alert().curretAlertType == type &&
                       AlertText() == Sheet(key);
            }))
            return ::testing::AssertionFailure()
                   << "the alert never told " << key << "; it shows '" << AlertText() << "'";
        return ::testing::AssertionSuccess();
    }

    // `method` is the panel the service is expected to choose for this user: method 1 for "demo",
    // method 2 for "demo2". It suits only names the service knows, since an unknown one opens
    // neither.
    static void FindUser(Run& run, const std::string& name, const std::string& method) {
        auto& user = run.user;
        // Retype and not TypeInto, so the field ends up holding just `name` even if it had text
        // before.
        ASSERT_TRUE(user.Retype(Path(std::string(FIND) + "User Name"), name));
        EXPECT_TRUE(Enabled(std::string(FIND) + "Find Button", user));
        ASSERT_TRUE(user.Tap(Path(std::string(FIND) + "Find Button")));
        ASSERT_TRUE(Opened(run, method));
        // The progress look kept its text: it was shown, however fast the answer came.
        EXPECT_EQ(Alert().labels[static_cast<std::size_t>(EAlertType::Progress)]->text,
                  Sheet("POPUP_MESSAGE_FIND_USER"));
    }
    // Saves twice: first with a confirmation that differs by a final "!", which the service
    // refuses with MSG_902, then with the right one. The login at the end proves that the stored
    // password is the one typed.
    static void SaveNewPasswordAndLogIn(Run& run, const std::string& name, const std::string& password) {
        auto& user = run.user;
        ASSERT_TRUE(Opened(run, "PasswordResetNewPasswordPanel/PanelPasswordNew"));
        ASSERT_TRUE(user.TypeInto(Path(std::string(NEW_PASSWORD) + "New Password"), password));
        ASSERT_TRUE(user.TypeInto(Path(std::string(NEW_PASSWORD) + "Confirm New Password"), password + "!"));
        ASSERT_TRUE(user.Tap(Path(std::string(NEW_PASSWORD) + "Save Button")));
        ASSERT_TRUE(Told(run, EAlertType::Error, "MSG_902"));
        // Lets the refusal go before the panel is checked and typed into again.
        user.Wait(2.6);
        EXPECT_TRUE(user.Shown(Path("PasswordResetNewPasswordPanel/PanelPasswordNew")));
        // Only the confirmation is typed again, so the first field must have kept its text through
        // the refusal.
        ASSERT_TRUE(user.Retype(Path(std::string(NEW_PASSWORD) + "Confirm New Password"), password));
        ASSERT_TRUE(user.Tap(Path(std::string(NEW_PASSWORD) + "Save Button")));
        ASSERT_TRUE(Told(run, EAlertType::Success, "MSG_900"));
        ASSERT_TRUE(Opened(run, "LoginPanel/PanelLogin"));
        // The recovery panel and the new password panel both have to be gone, not merely covered
        // by the login panel.
        EXPECT_FALSE(user.Shown(Path("PasswordResetPanel")));
        EXPECT_FALSE(user.Shown(Path("PasswordResetNewPasswordPanel")));
        ASSERT_TRUE(user.TypeInto(Path("LoginPanel/PanelLogin/UserName"), name));
        ASSERT_TRUE(user.TypeInto(Path("LoginPanel/PanelLogin/Password"), password));
        ASSERT_TRUE(user.Tap(Path("LoginPanel/PanelLogin/LoginButton")));
        ASSERT_TRUE(user.WaitUntil([] { return Alert().curretAlertType == EAlertType::Success; }));
        EXPECT_EQ(PimApp::playerData().username, name);
    }
    static void ToTheRecoveryPanel(Run& run) {
        ASSERT_TRUE(AtTheLoginPanel(run));
        ASSERT_TRUE(run.user.Tap(Path("LoginPanel/PanelLogin/RecoverButton")));
        ASSERT_TRUE(Opened(run, "PasswordResetPanel/PanelPasswordReset"));
        // No name has been typed yet, so the button must be off. FindUser checks the other half,
        // that a name turns it on.
        EXPECT_FALSE(Enabled(std::string(FIND) + "Find Button", run.user));
    }
};

TEST_F(RecoveryRoad, ByTheSecurityQuestion) {
    Testing::TempDir device;
    auto run = Start(device, true);
    auto& user = run->user;
    ToTheRecoveryPanel(*run);
    FindUser(*run, "demo", "PasswordResetMethod1Panel/Panel1Method");
    const std::string question = Path(std::string(METHOD1) + "Question");
    const std::string answer = Path(std::string(METHOD1) + "Answer");
    // Found by its text, so the test does not depend on the question's place in the catalogue. The
    // same index is used again on the second try.
    const int own = IndexOf(user.Options(question), "¿Que nombre le pondrías a tu mascota?");
    ASSERT_GE(own, 0);
    ASSERT_TRUE(user.Choose(question, own));
    EXPECT_THAT(user.Options(answer), Contains("Bigotes"));
    // Any other candidate will do as the wrong answer. Contains has just shown that "Bigotes" is
    // on offer for this question.
    ASSERT_TRUE(user.Choose(answer, OtherThan(user.Options(answer), "Bigotes")));
    ASSERT_TRUE(user.Tap(Path(std::string(METHOD1) + "Continue Button")));
    ASSERT_TRUE(Told(*run, EAlertType::Error, "MSG_807"));
    user.Wait(2.6);
    // Back on the recovery panel with the name still there, its controls shown again.
    EXPECT_FALSE(user.Shown(Path("PasswordResetMethod1Panel")));
    EXPECT_TRUE(user.Shown(Path(std::string(FIND) + "Find Button")));
    EXPECT_EQ(PimAppUI::Instance()->resetPasswordPanel->userNameField->text(), "demo");

    // Tapped directly and not through FindUser, which would type the name again and hide a field
    // that had lost it.
    ASSERT_TRUE(user.Tap(Path(std::string(FIND) + "Find Button")));
    ASSERT_TRUE(Opened(*run, "PasswordResetMethod1Panel/Panel1Method"));
    EXPECT_FALSE(Enabled(std::string(METHOD1) + "Continue Button", user));  // nothing of the first try is left
    ASSERT_TRUE(user.Choose(question, own));
    // The place of the answer is looked up again, so the candidates may come in another order than
    // on the first try.
    ASSERT_TRUE(user.Choose(answer, IndexOf(user.Options(answer), "Bigotes")));
    ASSERT_TRUE(user.Tap(Path(std::string(METHOD1) + "Continue Button")));
    // The space, quotes, ampersand and percent sign have to come through the reset form and the
    // login form alike, or the new password would not fit.
    SaveNewPasswordAndLogIn(*run, "demo", "nueva & \"mejor\" 100%");
    EXPECT_THAT(Errors(*run), IsEmpty());
}

// The recovery asks its questions in the words registration offered them on this device,
// the catalogue's own words whatever its language.
TEST_F(RecoveryRoad, TheQuestionsInTheWordsOfTheRegistration) {
    using Table = std::array<std::string, 4> RegisterPanel::*;
    // Pointers to members, not to the tables themselves: each case starts its own app, and the
    // table is read from that app's panel once it exists.
    const std::pair<Platform::SystemLanguage, Table> cases[] = {
        {Platform::SystemLanguage::Ukrainian, &RegisterPanel::QuestionUk},
        {Platform::SystemLanguage::English, &RegisterPanel::QuestionEn},
        {Platform::SystemLanguage::French, &RegisterPanel::QuestionFr},
        {Platform::SystemLanguage::Spanish, &RegisterPanel::QuestionEs}};
    for (const auto& [language, table] : cases) {
        SCOPED_TRACE(std::string(Platform::SystemLanguageName(language)));
        Testing::TempDir device;
        auto run = Start(device, true, language);
        ToTheRecoveryPanel(*run);
        // The cast is not checked at run time, so registerPanel has to be a RegisterPanel in fact.
        const auto& panel = static_cast<const RegisterPanel&>(*PimAppUI::Instance()->registerPanel);
        const std::vector<std::string> builtIn((panel.*table).begin(), (panel.*table).end());
        std::vector<std::string> offered;  // by the registration panel, hidden now
        // Reads the dropdown's own data instead of user.Options, as the panel is not on screen at
        // this point.
        for (const auto& option : panel.recoverPasswordQuestionDropdown->options) offered.push_back(option.text);
        // Two comparisons with the same table: this one ties it to what registration offered, the
        // one after FindUser to what recovery asks. Together they show that the wording is the
        // same in both places.
        EXPECT_EQ(offered, builtIn);
        FindUser(*run, "demo", "PasswordResetMethod1Panel/Panel1Method");
        EXPECT_EQ(run->user.Options(Path(std::string(METHOD1) + "Question")), builtIn);
        EXPECT_THAT(Errors(*run), IsEmpty());
    }
}

TEST_F(RecoveryRoad, ByThreeFacts) {
    Testing::TempDir device;
    // The device is Ukrainian while the facts below are Spanish words, so the candidates have to
    // be shown as the service holds them, untranslated.
    auto run = Start(device, true, Platform::SystemLanguage::Ukrainian);
    auto& user = run->user;
    ToTheRecoveryPanel(*run);
    FindUser(*run, "demo2", "PasswordResetMethod2Panel/Panel2Method");
    const char* facts[] = {"Verde", "Gato", "Fresa"};
    // Turns an index from 0 into a control name from 1: k = 2 gives "Answers 3".
    const auto list = [](int k) { return Path(std::string(METHOD2) + "Answers " + std::to_string(k + 1)); };
    EXPECT_FALSE(Enabled(std::string(METHOD2) + "Continue Button", user));
    for (int k = 0; k < 3; ++k) {
        EXPECT_THAT(user.Options(list(k)), Contains(facts[k]));
        // Only the middle fact is answered wrongly. The refusal thus shows that two right answers
        // out of three are not enough.
        ASSERT_TRUE(user.Choose(list(k), k == 1 ? OtherThan(user.Options(list(k)), facts[k])
                                                : IndexOf(user.Options(list(k)), facts[k])));
    }
    ASSERT_TRUE(user.Tap(Path(std::string(METHOD2) + "Continue Button")));
    ASSERT_TRUE(Told(*run, EAlertType::Error, "MSG_807"));
    user.Wait(3.2);
    EXPECT_FALSE(user.Shown(Path("PasswordResetMethod2Panel")));
    EXPECT_TRUE(user.Shown(Path(std::string(FIND) + "Find Button")));

    ASSERT_TRUE(user.Tap(Path(std::string(FIND) + "Find Button")));
    ASSERT_TRUE(Opened(*run, "PasswordResetMethod2Panel/Panel2Method"));
    // All three are chosen again, with their places looked up anew.
    for (int k = 0; k < 3; ++k) ASSERT_TRUE(user.Choose(list(k), IndexOf(user.Options(list(k)), facts[k])));
    ASSERT_TRUE(user.Tap(Path(std::string(METHOD2) + "Continue Button")));
    // Cyrillic letters and an emoji: the password has to keep its bytes through both the reset and
    // the login.
    SaveNewPasswordAndLogIn(*run, "demo2", "нова-🐱");
    EXPECT_THAT(Errors(*run), IsEmpty());
}

TEST_F(RecoveryRoad, AnUnknownNameIsToldOnTheRecoveryPanel) {
    Testing::TempDir device;
    auto run = Start(device, true);
    ToTheRecoveryPanel(*run);
    // Typed here and not through FindUser, which would wait for a method panel that an unknown
    // name never opens.
    ASSERT_TRUE(run->user.TypeInto(Path(std::string(FIND) + "User Name"), "nadie-se-llama-asi"));
    ASSERT_TRUE(run->user.Tap(Path(std::string(FIND) + "Find Button")));
    ASSERT_TRUE(Told(*run, EAlertType::Error, "MSG_806"));
    run->user.Wait(2.6);
    // With the alert gone the controls must be back, so that the player can correct the name.
    EXPECT_TRUE(run->user.Shown(Path(std::string(FIND) + "Find Button")));
}

// Catalogue statuses the maker set before the app started, by question id.
struct Withdrawal {
    // Becomes part of the test's name, so it may hold only letters, digits and underscores.
    const char* name;
    // Pairs of question id and status. The status is text and not a flag, which is what allows a
    // spelling such as "01".
    std::vector<std::pair<std::string, std::string>> statuses;
};

// GoogleTest finds this through the argument's type, so it has to stay in the same namespace as
// Withdrawal. Without it a failure would print the struct's raw bytes.
void PrintTo(const Withdrawal& withdrawal, std::ostream* out) { *out << withdrawal.name; }

// WithParamInterface adds only the parameter. TestWithParam would bring in a second
// ::testing::Test beside the one the fixture already has.
class WithdrawnQuestionRoad : public RecoveryRoad, public ::testing::WithParamInterface<Withdrawal> {};

// The second option is the pet question whichever way the first one's status is written;
// the service must store that one, and ask it again at the recovery.
TEST_P(WithdrawnQuestionRoad, TheQuestionChosenAtRegistrationIsTheOneAskedAtRecovery) {
    // Has to come before Start, so that the app meets the changed catalogue from its first request
    // on.
    for (const auto& [id, status] : GetParam().statuses) service.SetQuestionStatus(id, status);
    const std::string name = "Tomás";
    // Never shown; it only lends its built-in question texts for the comparisons below.
    const RegisterPanel texts;
    Testing::TempDir device;
    auto run = Start(device, true);
    auto& user = run->user;
    ASSERT_TRUE(AtTheLoginPanel(*run));
    ASSERT_TRUE(user.Tap(Path("LoginPanel/PanelLogin/RegisterButton")));
    ASSERT_TRUE(Opened(*run, "RegisterPanel/PanelRegister"));
    const auto form = [](const std::string& field) { return Path("RegisterPanel/PanelRegister/" + field); };
    // Question 2 is withdrawn in every case, which leaves entries 0, 2 and 3 of the table. In the
    // "01" case the first question must still be among them.
    ASSERT_THAT(user.Options(form("Question")),
                ElementsAre(texts.QuestionEs[0], texts.QuestionEs[2], texts.QuestionEs[3]));
    ASSERT_TRUE(user.TypeInto(form("User Name"), name));
    ASSERT_TRUE(user.TypeInto(form("Password"), "primera-clave"));
    ASSERT_TRUE(user.TypeInto(form("Confirm Password"), "primera-clave"));
    // Option 1 is entry 2 of the table, since the withdrawn question takes no place. This gap
    // between place and entry is what could make the service store the wrong question.
    ASSERT_TRUE(user.Choose(form("Question"), 1));
    ASSERT_TRUE(user.TypeInto(form("Answer Row/Answer"), "Señor Bigotes"));
    ASSERT_TRUE(user.TypeInto(form("Answer Row/Age"), "6"));
    ASSERT_TRUE(user.Tap(form("Accept Privacy Policy")));
    ASSERT_TRUE(user.Tap(form("Register Button")));
    ASSERT_TRUE(user.WaitUntil([] { return Alert().curretAlertType == EAlertType::Success; }));
    ASSERT_TRUE(Opened(*run, "LoginPanel/PanelLogin"));

    ASSERT_TRUE(user.Tap(Path("LoginPanel/PanelLogin/RecoverButton")));
    ASSERT_TRUE(Opened(*run, "PasswordResetPanel/PanelPasswordReset"));
    FindUser(*run, name, "PasswordResetMethod1Panel/Panel1Method");
    const std::string question = Path(std::string(METHOD1) + "Question");
    const std::string answer = Path(std::string(METHOD1) + "Answer");
    // The catalogue's own texts, which for these questions are the panel's Spanish ones.
    ASSERT_THAT(user.Options(question), ElementsAre(texts.QuestionEs[0], texts.QuestionEs[2], texts.QuestionEs[3]));
    ASSERT_TRUE(user.Choose(question, 1));
    // Only the right question can bring up the answer given at registration, so this shows which
    // one was stored. It also keeps a -1 from IndexOf away from Choose.
    ASSERT_THAT(user.Options(answer), Contains("Señor Bigotes"));
    ASSERT_TRUE(user.Choose(answer, IndexOf(user.Options(answer), "Señor Bigotes")));
    ASSERT_TRUE(user.Tap(Path(std::string(METHOD1) + "Continue Button")));
    SaveNewPasswordAndLogIn(*run, name, "segunda-clave");
    EXPECT_THAT(Errors(*run), IsEmpty());
}

// In the second case the app and the service both have to read "01" as active. If the service
// skipped question 1, its active ones would be 3 and 4, and the second place would mean question 4
// where the player chose 3.
INSTANTIATE_TEST_SUITE_P(Catalogue, WithdrawnQuestionRoad,
                         ::testing::Values(Withdrawal{"SecondWithdrawn", {{"2", "0"}}},
                                           Withdrawal{"FirstWithALeadingZero", {{"2", "0"}, {"1", "01"}}}),
                         [](const auto& info) { return std::string(info.param.name); });
