/*
 * Exercises the panel that offers to go on as the stored player. Each test writes a session text
 * to the store first, because showing the panel is what reads it, then shows the panel and
 * confirms or denies. A parameterized test crosses that choice with the connection being up or
 * down and compares the player, the requests, the road and the panels left open.
 */
#include "AccountsFixture.h"

#include <gmock/gmock.h>

using namespace AccountsTesting;
using ::testing::ElementsAre;

namespace {

class ActiveSession : public AccountsFixture {
protected:
    // The 0.6 seconds of engine time let the opening finish, after which the panel is expected to
    // take input.
    void Show() {
        active->Show(0.0f);
        Run(0.6);
    }
    bool Interactable() {
        return active->gameObject().GetComponent<Platform::Toolkit::InteractionGroup>()->interactable;
    }
    static void Store(const std::string& text) {
        Kelvo::Framework::Managers::PimAppPluginBridge::SetLoggedUserInfo(text);
    }
};

TEST_F(ActiveSession, ShowsTheStoredPlayersName) {
    Store(R"({"playerData":{"id":"7","username":"ana"},"date_lastLogin":"2024-03-05 07:08:09"})");
    Show();
    EXPECT_EQ(active->userNameLabel->text, "ana");
    ASSERT_TRUE(active->playerData);
    EXPECT_EQ(active->playerData->id, "7");
    EXPECT_TRUE(Interactable());
    EXPECT_TRUE(active->PanelActiveSession->activeSelf());
}

// Neither a record without a player nor a text that is no JSON keeps the panel from
// offering both choices; the label stays, confirming plays as the default player.
TEST_F(ActiveSession, AStoredTextWithoutAPlayerLeavesTheLabelAndConfirmsTheDefaultPlayer) {
    for (const char* text : {R"({"date_lastLogin":"2024-03-05 07:08:09"})", "not json at all"}) {
        active->userNameLabel->text = "before";
        Store(text);
        Show();
        EXPECT_EQ(active->userNameLabel->text, "before") << text;
        EXPECT_TRUE(Interactable());
        // Player 9 is set again for each text, so the id "0" after confirming must have been
        // written by that confirmation. Without it, the second pass would begin with the "0" left
        // by the first.
        PimApp::SetPlayerData(PimApp::PlayerData("9", "earlier"));
        active->ConfirmUser();
        ASSERT_TRUE(StepUntil([&] { return !Open(active); }, 0.05f));
        EXPECT_EQ(PimApp::playerData().id, "0") << text;
    }
    // One line for two texts: the record without a player still parses and is not reported, while
    // the text that is no JSON is.
    EXPECT_EQ(
        std::count_if(log.Lines().begin(), log.Lines().end(),
                      [](const auto& l) { return l.text.starts_with("The stored active session is unreadable: "); }),
        1);
}

// One row: the choice made, the connection, and the outcome expected. `trophies` stands for
// exactly one service request, and `initialized` is the complete list of arguments the road
// received, empty when the login panel takes over instead.
struct Choice {
    const char* name;
    bool confirm;
    bool connected;
    // What follows once the panel has hidden.
    bool trophies;
    std::vector<bool> initialized;
    bool login;
    bool contentStays;
};

class ActiveSessionChoices : public ActiveSession, public ::testing::WithParamInterface<Choice> {};

TEST_P(ActiveSessionChoices, SetThePlayerTheModeAndWhatFollows) {
    const auto& c = GetParam();
    // A probe answered with 503 counts as no connection. It has to be scripted before the choice,
    // because confirming or denying starts the probe.
    if (!c.connected) probe.Answer("GET", "/", {503, "", "text/plain"});
    Store(R"({"playerData":{"id":"7","username":"ana"},"date_lastLogin":"2024-03-05 07:08:09"})");
    Show();
    if (c.confirm)
        active->ConfirmUser();
    else
        active->DenyUser();
    EXPECT_FALSE(Interactable());  // no second choice while it probes
    ASSERT_TRUE(StepUntil([&] { return !Open(active); }, 0.05f));
    // Work such as the trophies request goes on after the panel has hidden, so the counts and the
    // road are read once no task is running.
    StepUntil([&] { return engine.tasks().runningCount() == 0; });
    EXPECT_EQ(PimApp::playerData().id, c.confirm ? "7" : "0");
    EXPECT_EQ(PimApp::internetAvailable(), c.connected);
    EXPECT_EQ(service.RequestCount(), c.trophies ? 1u : 0u);
    EXPECT_EQ(road->initialized, c.initialized);
    EXPECT_EQ(Open(login), c.login);
    if (c.login) {
        EXPECT_TRUE(login->panelLogin->activeSelf());
    }
    EXPECT_EQ(active->PanelActiveSession->activeSelf(), c.contentStays);
    EXPECT_TRUE(StoredSession());  // denying does not forget the stored player
}

// Confirming online fetches the trophies and then initializes with true; confirming offline skips
// the request and initializes with false. Denying leads to the login panel when there is a
// connection, with no Initialize yet. Without one a login is impossible, so the game initializes
// offline as the default player.
INSTANTIATE_TEST_SUITE_P(Table, ActiveSessionChoices,
                         ::testing::Values(Choice{"ConfirmedOnline", true, true, true, {true}, false, false},
                                           Choice{"ConfirmedOffline", true, false, false, {false}, false, false},
                                           Choice{"DeniedOnline", false, true, false, {}, true, false},
                                           Choice{"DeniedOffline", false, false, false, {false}, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
