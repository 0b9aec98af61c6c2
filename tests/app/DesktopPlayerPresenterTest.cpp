// The window draws a frame only when it shows something new.
#include "app/DesktopPlayerPresenter.h"
#include "app/GameScene.h"
#include "app/HeadlessPlayer.h"
#include "game/ScrollNudge.h"
#include "platform/engine/Engine.h"
#include "platform/render/SceneDrawing.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

using namespace Platform;

namespace {

DrawList OneQuad(Color color) {
    DrawList list;
    DrawQuad quad;
    quad.corners = {Vector2{0, 0}, Vector2{10, 0}, Vector2{10, 10}, Vector2{0, 10}};
    quad.color = color;
    list.commands.emplace_back(quad);
    return list;
}

TEST(Presenter, DrawsTheFirstFrameThenOnlyWhatChangedOrWasLost) {
    DesktopPlayerPresenter presenter;
    const Viewport window = Viewport::Fit({1280, 720}, 1280, 720);
    EXPECT_TRUE(presenter.Take(OneQuad(Color::White()), window, false));
    EXPECT_FALSE(presenter.Take(OneQuad(Color::White()), window, false));
    EXPECT_TRUE(presenter.Take(OneQuad(Color::Black()), window, false));
    EXPECT_FALSE(presenter.Take(OneQuad(Color::Black()), window, false));
    EXPECT_TRUE(presenter.Take(OneQuad(Color::Black()), Viewport::Fit({1280, 720}, 640, 480), false));
    EXPECT_TRUE(presenter.Take(OneQuad(Color::Black()), Viewport::Fit({1280, 720}, 640, 480), true));
    EXPECT_EQ(presenter.shown(), OneQuad(Color::Black()));
}

TEST(Presenter, TheGameSceneAtRestIsDrawnOnlyForItsIdleLoops) {
    Testing::TempDir data;
    Engine engine{EngineConfig{data.path(), Resources::DefaultRoot()}};
    UseHeadlessDevices(engine);
    GameScene::Register(engine);
    engine.LoadScene(GameScene::BUILD_INDEX);
    engine.RunFor(1.0 + ScrollNudge::DELAY + ScrollNudge::SECONDS, FRAME);  // past the picture's nudge
    DesktopPlayerPresenter presenter;
    const Viewport window = Viewport::Fit({1280, 720}, 1280, 720);
    int drawn = 0;
    constexpr int FRAMES = 6 * 60;  // one period of every idle loop
    for (int frame = 0; frame < FRAMES; ++frame) {
        engine.Step(FRAME);
        drawn += presenter.Take(DrawScene(engine), window, false) ? 1 : 0;
    }
    // Three creatures on the screen, each hopping twice and blinking twice: a change
    // going in and one going out, 24 at most, besides the first frame.
    EXPECT_GE(drawn, 12);
    EXPECT_LE(drawn, 25);
}

}  // namespace
