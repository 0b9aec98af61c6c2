/*
 * Checks how the widgets' event system turns device input into clicks and scrolling. Events queued
 * on a NullInput are handled by the next engine step, and clicked widgets add their names to a
 * list. A press becomes a click when it ends on the topmost target it began on; a drag scrolls the
 * view around that target instead.
 */
#include "platform/backends/null/NullInput.h"
#include "platform/input/Input.h"
#include "platform/widgets/EventSystem.h"
#include "platform/widgets/ScrollView.h"
#include "platform/widgets/Widget.h"
#include "platform/widgets/WidgetButton.h"
#include "support/EngineFixture.h"
#include "support/Taps.h"

#include <gmock/gmock.h>

using namespace Platform;
using ::testing::ElementsAre;

class Clicks : public Testing::EngineFixture {
protected:
    // The input system takes over the device; the reference stays for queueing events.
    NullInput& input = Input::Of(engine).SetDevice(std::make_unique<NullInput>());
    Platform::EventSystem& events = Platform::EventSystem::Of(engine);
    std::vector<std::string> clicked;

    GameObject& Button(const std::string& name, Vector2 at, Vector2 size, GameObject* parent = nullptr) {
        GameObject& o = engine.CreateObject(name, parent);
        o.transform().localPosition = {at.x, at.y, 0};
        auto& w = o.AddComponent<Widget>();
        w.size = size;
        w.raycastTarget = true;
        o.AddComponent<WidgetButton>().onClick().Connect([this, name] { clicked.push_back(name); }).Release();
        return o;
    }
    void Tap(Vector2 down, Vector2 up) {
        Testing::Tap(input, down, up, [this] { engine.Step(0.05f); });
    }
};

TEST_F(Clicks, ATapClicksTheTopmostTargetUnderItWhenItEndsOnTheSameOne) {
    Button("Back", {100, 100}, {200, 200});
    Button("Front", {150, 100}, {50, 50});
    // Front covers 125 to 175 by 75 to 125, so down and up both fall on it although the finger
    // moved; {20, 20} meets only Back.
    Tap({150, 100}, {152, 101});
    Tap({20, 20}, {20, 20});
    Tap({150, 100}, {20, 20});  // left the front button: no click
    Tap({500, 500}, {500, 500});
    EXPECT_THAT(clicked, ElementsAre("Front", "Back"));
}

TEST_F(Clicks, TheMouseClicksLikeAFingerAndInactiveObjectsAreNotHit) {
    Button("Hidden", {100, 100}, {50, 50}).SetActive(false);
    Button("Shown", {300, 100}, {50, 50});
    for (Vector2 at : {Vector2{100, 100}, Vector2{300, 100}}) {
        input.MouseDown(0, at);
        engine.Step(0.05f);
        input.MouseUp(0, at);
        engine.Step(0.05f);
    }
    EXPECT_THAT(clicked, ElementsAre("Shown"));
}

TEST_F(Clicks, ADragScrollsTheViewAroundWhatItPressedAndClicksNothing) {
    GameObject& view = engine.CreateObject("View");
    auto& scroll = view.AddComponent<ScrollView>();
    scroll.viewWidth = 1000;
    scroll.contentWidth = 3000;
    GameObject& picture = Button("Picture", {1500, 360}, {3000, 720}, &view);
    // Placed from the picture's centre: 1500 - 300 = 1200 and 360 - 60 = 300 before any scrolling.
    Button("Dog", {-300, -60}, {100, 100}, &picture);
    input.TouchDown(0, {500, 300});
    engine.Step(0.05f);
    input.TouchMove(0, {400, 300});
    engine.Step(0.05f);
    // The release moves the finger too: 500 - 380 gives the 120 scrolled, not just the 100 of the
    // move before.
    input.TouchUp(0, {380, 300});
    engine.Step(0.05f);
    EXPECT_FLOAT_EQ(scroll.scrollX(), 120.0f);
    EXPECT_TRUE(clicked.empty());
    // The dog sits at 1500 - 300 - 120 = 1080 on screen now.
    EXPECT_EQ(events.HitTest({1080, 300}), picture.FindChild("Dog"));
    Tap({1080, 300}, {1080, 300});
    EXPECT_THAT(clicked, ElementsAre("Dog"));
}

TEST_F(Clicks, TheWheelScrollsTheViewUnderThePointerOnly) {
    GameObject& view = engine.CreateObject("View");
    auto& scroll = view.AddComponent<ScrollView>();
    scroll.viewWidth = 1000;
    scroll.contentWidth = 3000;
    scroll.momentum = 0.0f;  // the whole travel at once
    Button("Picture", {1500, 360}, {3000, 600}, &view);
    // The picture, 600 high around y 360, ends at 660, so this button at 700 lies clear of it.
    Button("Mode", {100, 700}, {100, 30});
    input.MouseMove({500, 300});
    input.Queue({InputEvent::Kind::MouseWheel, 0, {0.0f, -2.0f}});  // two notches towards the user
    engine.Step(0.05f);
    EXPECT_FLOAT_EQ(scroll.scrollX(), 2 * Platform::EventSystem::WHEEL_AMOUNT * scroll.wheelFactor);
    input.MouseMove({100, 700});  // over a button outside the view
    input.Queue({InputEvent::Kind::MouseWheel, 0, {0.0f, -1.0f}});
    engine.Step(0.05f);
    EXPECT_FLOAT_EQ(scroll.scrollX(), 2 * Platform::EventSystem::WHEEL_AMOUNT * scroll.wheelFactor);
    // The raw delta reports the turn though no view used it, and is back at zero after the next
    // step.
    EXPECT_FLOAT_EQ(Input::Of(engine).mouseScrollDelta().y, -1.0f);
    engine.Step(0.05f);
    EXPECT_EQ(Input::Of(engine).mouseScrollDelta(), (Vector2{}));
    EXPECT_TRUE(clicked.empty());
}
