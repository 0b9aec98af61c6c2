#include "web/PimComunications.h"

#include "WebFixture.h"

#include <gmock/gmock.h>

using namespace Kelvo::Framework::Managers;
using Platform::Http::WebRequest;
using Testing::Reply;

namespace {

class WatchdogHost : public Platform::Behaviour {};

}  // namespace

class WatchdogTest : public WebTesting::WebFixture {
protected:
    WatchdogHost& host = engine.CreateObject("host").AddComponent<WatchdogHost>();
    WebRequest request;

    // Posts from inside the next frame, as a feature's frame task does.
    void PostInNextFrame(float dt) {
        host.StartTask(PostAfterAFrame());
        engine.Step(dt);
    }

private:
    Platform::Task PostAfterAFrame() {
        co_await Platform::NextFrame{};
        request = PimComunications::POST("/game/trophies", FormFields{{"player_id", "7"}});
    }
};

struct Pace {
    float timeScale;
    float dt;
};

class WatchdogPace : public WatchdogTest, public ::testing::WithParamInterface<Pace> {};

// The frame of the call counts as the first: after it and nine more, exactly 5.0 s of
// game time have been added up, which is not above the limit; the next frame aborts.
TEST_P(WatchdogPace, AbortsOnTheFirstFrameAfterMoreThanFiveSecondsOfGameTime) {
    service.Answer("POST", "/wsmobile/v1/game/trophies", Reply::Held(R"({"s":1})"));
    engine.SetTimeScale(GetParam().timeScale);
    PostInNextFrame(GetParam().dt);
    for (int frame = 1; frame <= 10; ++frame) {
        ASSERT_FALSE(request.IsDone()) << "frame " << frame;
        engine.Step(GetParam().dt);
    }
    EXPECT_FALSE(request.IsDone());
    engine.Step(GetParam().dt);
    ASSERT_TRUE(request.IsDone());
    EXPECT_EQ(request.error(), "Request aborted");
    EXPECT_EQ(request.text(), "");
}

INSTANTIATE_TEST_SUITE_P(ScaledTime, WatchdogPace,
                         ::testing::Values(Pace{1.0f, 0.5f}, Pace{0.5f, 1.0f}, Pace{2.0f, 0.25f}),
                         [](const auto& info) {
                             return "Scale" + std::to_string(static_cast<int>(info.param.timeScale * 100)) + "Percent";
                         });

TEST_F(WatchdogTest, NeverFiresWhileTheTimeScaleIsZero) {
    service.Answer("POST", "/wsmobile/v1/game/trophies", Reply::Held(R"({"s":1})"));
    engine.SetTimeScale(0.0f);
    PostInNextFrame(1.0f);
    Frames(1000, 1.0f);
    EXPECT_FALSE(request.IsDone());

    engine.SetTimeScale(1.0f);
    Frames(6, 1.0f);
    EXPECT_FALSE(request.IsDone());
    engine.Step(1.0f);
    EXPECT_EQ(request.error(), "Request aborted");
}

TEST_F(WatchdogTest, AnAnswerInTimeIsKeptAndTheWatchdogEnds) {
    service.Answer("POST", "/wsmobile/v1/game/trophies", Reply{200, R"({"s":1})"});
    PostInNextFrame(0.0f);
    ASSERT_TRUE(Finish(request));
    engine.Step(0.0f);
    EXPECT_EQ(request.error(), "");
    EXPECT_EQ(request.text(), R"({"s":1})");
    EXPECT_EQ(engine.tasks().runningCount(), 0u);
}

// The client the accessor makes hangs below the app manager, so the next scene's load
// does not take its watchdogs with the scene that was current.
TEST_F(WatchdogTest, ARequestStillRunningWhenTheNextSceneLoadsIsAbortedAllTheSame) {
    engine.RegisterScene(1, "Next", [](Platform::Engine& e) { e.CreateObject("picture"); });
    service.Answer("POST", "/wsmobile/v1/game/trophies", Reply::Held(R"({"s":1})"));
    PostInNextFrame(0.5f);
    ASSERT_NE(PimComunications::BoundInstance(), nullptr);
    EXPECT_EQ(PimComunications::BoundInstance()->gameObject().parent(), &app.gameObject());
    engine.LoadScene(1);
    Frames(10, 0.5f);
    EXPECT_FALSE(request.IsDone());
    engine.Step(0.5f);
    ASSERT_TRUE(request.IsDone());
    EXPECT_EQ(request.error(), "Request aborted");
}
