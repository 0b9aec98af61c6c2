// The trophies after a confirmed player: a count other than 0 opens the panel and the game
// session starts when it has closed; 0, a failed request or a broken reply start it at once.
#include "RoadFixture.h"

#include <gmock/gmock.h>

using namespace AppTesting;
using Testing::Reply;

namespace {

class Trophies : public RoadFixture {
protected:
    static constexpr const char* RECOMMENDATIONS = "/wsmobile/v1/game/recomendations";
    Kelvo::Framework::UI::TrophiesPanel* panel() { return ui().trophiesPanel.Get(); }
    // Up to the trophies' reply: the stored player confirmed with a connection.
    void Confirm() {
        StoreActiveSession("42", "ana");
        Start();
        ASSERT_TRUE(RunUntil([&] { return Open(ui().activeSessionPanel.Get()); }));
        RunFor(0.6);
        ui().activeSessionPanel->ConfirmUser();
        ASSERT_TRUE(RunUntil([&] { return RequestsTo(TROPHIES) == 1; }));
    }
};

struct StartAtOnce {
    const char* name;
    Reply reply;
    bool wrongString;  // "Wrong string coming from the server", whatever debug says
};

class TrophiesStartAtOnce : public Trophies, public ::testing::WithParamInterface<StartAtOnce> {};

TEST_P(TrophiesStartAtOnce, WithoutOpeningThePanel) {
    service.Answer("POST", TROPHIES, GetParam().reply);
    Confirm();
    ASSERT_TRUE(RunUntil([&] { return road->inGame(); }));
    EXPECT_FALSE(Open(panel()));
    EXPECT_FALSE(ui().accessIcon->gameObject().activeSelf());
    EXPECT_EQ(log.Count("Wrong string coming from the server"), GetParam().wrongString ? 1u : 0u);
    EXPECT_EQ(PimApp::currentGameSesion()->player_id, "42");
    EXPECT_TRUE(PimApp::internetAvailable());
    const auto requests = service.Requests();
    const auto trophies = std::find_if(requests.begin(), requests.end(), [](auto& r) { return r.target == TROPHIES; });
    ASSERT_NE(trophies, requests.end());
    EXPECT_EQ(trophies->body, "game_id=1&player_id=42");  // exactly these two fields
    // Whatever came, the online recommendations are asked for afterwards.
    EXPECT_TRUE(RunUntil([&] { return RequestsTo(RECOMMENDATIONS) == 1; }));
}

INSTANTIATE_TEST_SUITE_P(
    Replies, TrophiesStartAtOnce,
    ::testing::Values(StartAtOnce{"None", {200, R"({"s":600,"m":"MSG_600","trophies":0})"}, false},
                      StartAtOnce{"NoCountAtAll", {200, R"({"s":600})"}, false},
                      StartAtOnce{"Html", {200, "<html><body>Bad gateway</body></html>", "text/html"}, true},
                      StartAtOnce{"Empty", {200, ""}, true},
                      StartAtOnce{"WrongShape", {200, R"({"s":600,"trophies":"many"})"}, true},
                      StartAtOnce{"NotAnObject", {200, R"([3])"}, true},
                      StartAtOnce{"Truncated", Reply::CutShort(R"({"s":600,"m":"MSG_600","trophies":5})"), false},
                      StartAtOnce{"ErrorStatus", {500, R"({"s":600,"trophies":5})"}, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Trophies, ACountOpensThePanelAndTheSessionStartsOnceItHasClosed) {
    service.Answer("POST", TROPHIES, {200, R"({"s":600,"m":"MSG_600","trophies":5})"});
    Confirm();
    ASSERT_TRUE(RunUntil([&] { return Open(panel()); }));
    EXPECT_TRUE(RunUntil([&] { return RequestsTo(RECOMMENDATIONS) == 1; }, 0.5));
    EXPECT_EQ(panel()->trophiesAmount->text, "5");
    EXPECT_EQ(panel()->trophiesToShow, 5);
    RunFor(3.0);
    EXPECT_FALSE(PimApp::isInitialized());  // it waits for the player
    panel()->Close();
    EXPECT_FALSE(panel()->panelTrophies->activeSelf());  // the frame shrinks without its content
    RunFor(0.45);
    EXPECT_TRUE(PimApp::isShowingTrophies());  // during the hide animation
    EXPECT_FALSE(PimApp::isInitialized());
    ASSERT_TRUE(RunUntil([&] { return road->inGame(); }));
    EXPECT_FALSE(PimApp::isShowingTrophies());
    EXPECT_EQ(PimApp::currentGameSesion()->player_id, "42");
}

TEST_F(Trophies, ANegativeCountIsShownAsItCame) {
    service.Answer("POST", TROPHIES, {200, R"({"s":600,"trophies":-1})"});
    Confirm();
    ASSERT_TRUE(RunUntil([&] { return Open(panel()); }));
    EXPECT_EQ(panel()->trophiesAmount->text, "-1");
}

}  // namespace
