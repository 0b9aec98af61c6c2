/*
 * Feeds scripted touches, mouse buttons and keys into the input service and checks what it reports
 * frame by frame, then checks how screen points map into a camera's view. Device events take
 * effect at the next engine step, so each test queues its events first, steps once and only then
 * reads the state.
 */
#include "platform/backends/null/NullInput.h"
#include "platform/input/Camera.h"
#include "platform/input/Input.h"
#include "platform/input/Screen.h"
#include "support/EngineFixture.h"

#include <gmock/gmock.h>

using namespace Platform;

class Inputs : public Testing::EngineFixture {
protected:
    Input& input = Input::Of(engine);
    // Declared after input because its initializer uses it; SetDevice takes ownership and returns
    // a reference for scripting.
    NullInput& device = input.SetDevice(std::make_unique<NullInput>());
};

TEST_F(Inputs, ATouchBeginsMovesRestsEndsAndIsGoneTheFrameAfter) {
    std::vector<TouchPhase> phases;
    const auto frame = [&] {
        engine.Step(0.1f);
        // The cast -1 marks a frame without exactly one touch, which keeps one entry per frame in
        // the list.
        phases.push_back(input.touchCount() == 1 ? input.touches()[0].phase : static_cast<TouchPhase>(-1));
    };
    device.TouchDown(3, {10, 20});
    frame();
    device.TouchMove(3, {15, 20});
    frame();
    // No event came before this frame, so the touch that moved in the last one now rests.
    frame();
    device.TouchUp(3, {15, 25});
    frame();
    // The release carries its own position: y goes from 20 to 25 without a separate move.
    EXPECT_EQ(input.touches()[0].position, (Vector2{15, 25}));
    frame();
    EXPECT_THAT(phases, ::testing::ElementsAre(TouchPhase::Began, TouchPhase::Moved, TouchPhase::Stationary,
                                               TouchPhase::Ended, static_cast<TouchPhase>(-1)));
}

TEST_F(Inputs, DownAndUpLastOneFrameWhileHeldLastsUntilRelease) {
    device.MouseDown(0, {100, 50});
    device.KeyDown(KeyCode::LeftArrow);
    engine.Step(0.1f);
    EXPECT_TRUE(input.GetMouseButtonDown(0) && input.GetMouseButton(0) && !input.GetMouseButtonUp(0));
    EXPECT_TRUE(input.GetKeyDown(KeyCode::LeftArrow) && input.GetKey(KeyCode::LeftArrow));
    EXPECT_EQ(input.mousePosition(), (Vector3{100, 50, 0}));
    // A second step without new events clears the down flags, while the held state stays.
    engine.Step(0.1f);
    EXPECT_TRUE(!input.GetMouseButtonDown(0) && input.GetMouseButton(0));
    EXPECT_TRUE(!input.GetKeyDown(KeyCode::LeftArrow) && input.GetKey(KeyCode::LeftArrow));
    device.MouseUp(0, {110, 50});
    device.KeyUp(KeyCode::LeftArrow);
    engine.Step(0.1f);
    EXPECT_TRUE(input.GetMouseButtonUp(0) && !input.GetMouseButton(0));
    EXPECT_TRUE(input.GetKeyUp(KeyCode::LeftArrow) && !input.GetKey(KeyCode::LeftArrow));
    engine.Step(0.1f);
    EXPECT_FALSE(input.GetMouseButtonUp(0) || input.GetKeyUp(KeyCode::LeftArrow));
}

struct ViewportCase {
    Camera::Rect rect;
    Vector3 screen;
    Vector3 viewport;
};

class Viewports : public Testing::EngineFixture, public ::testing::WithParamInterface<ViewportCase> {};

TEST_P(Viewports, ScreenPixelsBecomeFractionsOfTheCameraView) {
    Screen::Of(engine).SetSize(1000, 500);
    auto& camera = engine.CreateObject("Main Camera").AddComponent<Camera>();
    camera.gameObject().SetTag("MainCamera");
    camera.rect = GetParam().rect;
    // The camera is found as the main one through the tag set above.
    ASSERT_EQ(Camera::main(engine), &camera);
    const Vector3 v = camera.ScreenToViewportPoint(GetParam().screen);
    EXPECT_FLOAT_EQ(v.x, GetParam().viewport.x);
    EXPECT_FLOAT_EQ(v.y, GetParam().viewport.y);
    EXPECT_FLOAT_EQ(v.z, GetParam().viewport.z);
}

// The full view divides by the screen size: 100/1000 = 0.1 and 250/500 = 0.5. Points outside are
// not clamped, so 1200 gives 1.2 and -50 gives -0.1, and z passes through. For the right half, x
// is (0.75 - 0.5) / 0.5 = 0.5.
INSTANTIATE_TEST_SUITE_P(Cases, Viewports,
                         ::testing::Values(ViewportCase{{}, {100, 250, 0}, {0.1f, 0.5f, 0}},
                                           ViewportCase{{}, {1200, -50, 3}, {1.2f, -0.1f, 3}},
                                           ViewportCase{{0.5f, 0, 0.5f, 1}, {750, 500, 0}, {0.5f, 1.0f, 0}}));
