/*
 * Drives the login panel against a scripted service and checks what the player sees, which
 * requests go out and how play is initialized afterwards. Show and Type set the panel up, LogIn
 * carries one attempt as far as its handled reply, and Run then advances time to check the delays
 * that follow. The road's `initialized` list records each start of play with its online flag, so
 * an empty list means that play has not started.
 */
#include "AccountsFixture.h"

#include <gmock/gmock.h>

using namespace AccountsTesting;
using ::testing::ElementsAre;
using Testing::Reply;

namespace {

class Login : public AccountsFixture {
protected:
    void Show() {
        login->Show(0.0f);
        Run(0.6);
    }
    void Type(const char* user, const char* password) {
        login->userNameField->SetText(user);
        login->passwordField->SetText(password);
    }
    // Logs in with what the fields hold and waits for the reply to be handled.
    void LogIn(Reply reply) {
        // The answer has to be in place before Login() sends the request.
        service.Answer("POST", LOGIN, std::move(reply));
        login->Login();
        // The progress alert is expected at once, before any step runs; its replacement by another
        // type is the sign that the reply was handled.
        EXPECT_EQ(alert->curretAlertType, EAlertType::Progress);
        EXPECT_EQ(AlertText(), "Logging in...");
        EXPECT_TRUE(StepUntil([&] { return alert->curretAlertType != EAlertType::Progress; }));
    }
};

TEST_F(Login, TheButtonWaitsForBothFieldsAndTheCloseButtonNeverShows) {
    // Switched on first, so that the check below proves Show hides it.
    login->closeButton->gameObject().SetActive(true);
    Show();
    EXPECT_FALSE(login->closeButton->gameObject().activeSelf());
    EXPECT_TRUE(login->panelLogin->activeSelf());
    EXPECT_FALSE(login->loginButton->interactable);
    login->userNameField->SetText("ana");
    EXPECT_FALSE(login->loginButton->interactable);
    login->passwordField->SetText("s");
    EXPECT_TRUE(login->loginButton->interactable);
    // Emptying a field must disable the button again, not just leave it as it was.
    login->userNameField->SetText("");
    EXPECT_FALSE(login->loginButton->interactable);
}

// The player is welcomed, the alert and the panel go two seconds later, and only then are
// the trophies fetched (which, with none, initialize online).
TEST_F(Login, ASuccessfulLoginHidesBothAfterTheReadingDelayThenFetchesTheTrophies) {
    Show();
    Type("ana", "secret");
    LogIn({200, R"({"s":200,"m":"MSG_200","player_data":{"id":"7","username":"ana"}})"});
    EXPECT_EQ(alert->curretAlertType, EAlertType::Success);
    EXPECT_EQ(AlertText(), "Great to see you again!");
    EXPECT_TRUE(login->initialize);
    EXPECT_TRUE(login->internetAvailable);
    // Just short of the two seconds: the panel is still open and the login is the only request.
    // The next 0.7 seconds pass the delay and leave time for the closing.
    Run(1.9);
    EXPECT_TRUE(Open(login));
    EXPECT_EQ(service.Requests().size(), 1u);
    Run(0.7);
    EXPECT_FALSE(Open(login));
    EXPECT_FALSE(Open(alert));
    ASSERT_TRUE(StepUntil([&] { return !road->initialized.empty(); }));
    EXPECT_EQ(service.Requests().back().body, "game_id=1&player_id=7");
    EXPECT_THAT(road->initialized, ElementsAre(false));  // with the app manager's flag, not yet online
    EXPECT_FALSE(login->panelLogin->activeSelf());
}

TEST_F(Login, ARefusalShowsTheServicesMessageAndKeepsThePanelForAnotherTry) {
    Show();
    Type("ana", "wrong");
    LogIn({200, R"({"s":201,"m":"MSG_201"})"});
    EXPECT_EQ(alert->curretAlertType, EAlertType::Error);
    EXPECT_EQ(AlertText(), "Too many wrong passwords. Please wait 15 minutes, then try again.");  // a lock, not a ban
    EXPECT_TRUE(log.Contains("Unsuccesfull login: MSG_201"));
    // Longer than the delay after which a success closes both, so the panel is shown to stay while
    // the alert goes.
    Run(3.0);
    EXPECT_FALSE(Open(alert));
    EXPECT_TRUE(Open(login));
    EXPECT_EQ(login->userNameField->text(), "ana");
    EXPECT_EQ(login->passwordField->text(), "wrong");
    // A refusal starts neither online nor offline play.
    EXPECT_TRUE(road->initialized.empty());
}

// The key is shown between exclamation marks, so a missing text is visible instead of blank.
TEST_F(Login, AMessageKeyTheSheetLacksShowsAsTheKey) {
    Show();
    Type("ana", "x");
    LogIn({200, R"({"s":299,"m":"MSG_299"})"});
    EXPECT_EQ(AlertText(), "!MSG_299!");
}

// No reply at all (no connection, a time-out, an unreadable one): two seconds later the
// panel closes into offline play.
TEST_F(Login, WithoutAReplyThePanelClosesIntoOfflinePlay) {
    // Both replies have status 200, so it is the unusable body that counts as no reply: one is
    // empty, the other is HTML.
    for (const Reply& reply : {Reply{200, ""}, Reply{200, "<html></html>", "text/html"}}) {
        // Cleared for each round, since the check below expects exactly one start of play.
        road->initialized.clear();
        Show();
        Type("ana", "secret");
        LogIn(reply);
        EXPECT_EQ(alert->curretAlertType, EAlertType::Error);
        EXPECT_EQ(AlertText(), "There is no internet connection. Let's play offline!");
        Run(1.9);
        EXPECT_TRUE(Open(login));
        Run(0.7);
        EXPECT_FALSE(Open(login));
        EXPECT_THAT(road->initialized, ElementsAre(false)) << reply.body;
        EXPECT_FALSE(login->internetAvailable);
    }
    // One login request for each of the two rounds.
    EXPECT_EQ(service.Requests().size(), 2u);  // no trophies
}

TEST_F(Login, RegisterAndRecoverHandOverToTheirPanelsHalfASecondLater) {
    // The cast gives both list elements the one type that the braces need.
    for (Kelvo::Framework::UI::PanelBase* target :
         {registration, static_cast<Kelvo::Framework::UI::PanelBase*>(recovery)}) {
        Show();
        if (target == registration)
            login->Register();
        else
            login->RecoverPassword();
        EXPECT_FALSE(login->initialize);
        EXPECT_FALSE(login->panelLogin->activeSelf());
        // The target starts from scale 0 and must have grown to full size once the login panel is
        // gone.
        EXPECT_EQ(target->transform().localScale.x, 0.0f);
        Run(1.2);
        EXPECT_FALSE(Open(login));
        EXPECT_TRUE(Open(target));
        EXPECT_EQ(target->transform().localScale.x, 1.0f);
        // Hidden again so that the next round starts without this panel open.
        target->Hide();
        Run(0.6);
    }
    EXPECT_TRUE(road->initialized.empty());
    // Moving between panels contacts no service and starts no play.
    EXPECT_EQ(service.RequestCount(), 0u);
}

// Closing without a login still starts play, with the online flag false.
TEST_F(Login, ClosingPlaysOffline) {
    Show();
    login->Close();
    Run(0.6);
    EXPECT_THAT(road->initialized, ElementsAre(false));
}

}  // namespace
