/*
 * Checks that taps and the wheel go to one target when widgets and a toolkit canvas share the
 * screen. The tests switch a full-screen alert on and off over a widget button. Clicks from both
 * kinds of button land in the same list, so a tap that reached two layers would show as two names.
 * PointerTarget::At is also asked directly what lies at a point on a screen of a given size.
 */
#include "platform/toolkit/Button.h"
#include "platform/toolkit/PointerTarget.h"
#include "platform/widgets/EventSystem.h"
#include "platform/widgets/ScrollView.h"
#include "platform/widgets/Widget.h"
#include "platform/widgets/WidgetButton.h"
#include "support/Taps.h"
#include "support/UiFixture.h"

#include <gmock/gmock.h>

using namespace Platform;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// A game's widget button under the toolkit's canvas, where an alert opens over it: taps
// reach whatever covers the point, and nothing beneath.
class OneHitTest : public Testing::UiFixture {
protected:
    Platform::EventSystem& widgets = Platform::EventSystem::Of(engine);
    std::vector<std::string> clicked;
    GameObject& gameButton = GameButton("Record", {300, 200}, {120, 120});
    // Full-screen and translucent, as the first scene's alert is, with its button.
    GameObject& alert = Box("AlertPanel", {640, 360}, {1280, 720});
    GameObject& alertButton = Box("OK", {640, 360}, {200, 80}, &alert);

    void SetUp() override {
        // Release lets the slot outlast the temporary Connection that Connect returns.
        alertButton.AddComponent<Toolkit::Button>().onClick.Connect([this] { clicked.push_back("OK"); }).Release();
        alert.SetActive(false);
    }

    GameObject& GameButton(const std::string& name, Vector2 at, Vector2 size) {
        auto& object = engine.CreateObject(name);
        object.transform().localPosition = {at.x, at.y, 0};
        auto& widget = object.AddComponent<Widget>();
        widget.size = size;
        widget.raycastTarget = true;
        // The slot copies name, as the string behind the reference may be gone when a click comes.
        object.AddComponent<WidgetButton>().onClick().Connect([this, name] { clicked.push_back(name); }).Release();
        return object;
    }
    void Tap(Vector2 at) { Testing::Tap(engine, input, at, 0.02f); }
};

TEST_F(OneHitTest, AnAlertOverAGameButtonTakesTheTap) {
    Tap({300, 200});
    EXPECT_THAT(clicked, ElementsAre("Record"));

    clicked.clear();
    alert.SetActive(true);
    Tap({300, 200});  // on the alert's backdrop, over the game button
    Tap({640, 360});  // on the alert's button
    EXPECT_THAT(clicked, ElementsAre("OK"));

    clicked.clear();
    alert.SetActive(false);
    Tap({300, 200});
    EXPECT_THAT(clicked, ElementsAre("Record"));
}

TEST_F(OneHitTest, TheTopmostTargetIsTheCanvassOverTheWidgets) {
    // The game button spans 240 to 360 by 140 to 260, and the alert is still off.
    const auto nothing = Toolkit::PointerTarget::At(engine, {1000, 600}, Vector2{1280, 720});
    EXPECT_EQ(nothing.object, nullptr);
    const auto widget = Toolkit::PointerTarget::At(engine, {300, 200}, Vector2{1280, 720});
    EXPECT_EQ(widget.widgetObject(), &gameButton);
    EXPECT_EQ(widget.canvasObject(), nullptr);
    alert.SetActive(true);
    const auto covered = Toolkit::PointerTarget::At(engine, {300, 200}, Vector2{1280, 720});
    EXPECT_EQ(covered.canvasObject(), &alert);
    EXPECT_EQ(covered.widgetObject(), nullptr);
    // On a screen of another shape the canvas is fitted, and so is its hit.
    const auto letterboxed = Toolkit::PointerTarget::At(engine, {640, 50}, Vector2{1280, 1024});
    EXPECT_EQ(letterboxed.object, nullptr);  // in the bar below the fitted canvas
}

TEST_F(OneHitTest, AnAlertThatOpensDuringAPressCancelsTheClickBeneath) {
    input.TouchDown(0, {300, 200});
    engine.Step(0.02f);
    alert.SetActive(true);
    // Press and release now meet different targets, the game button and the alert, so neither is
    // clicked.
    input.TouchUp(0, {300, 200});
    engine.Step(0.02f);
    EXPECT_THAT(clicked, IsEmpty());
}

TEST_F(OneHitTest, TheWheelOverAPanelScrollsNothingBeneath) {
    auto& view = engine.CreateObject("View");
    auto& scroll = view.AddComponent<ScrollView>();
    scroll.contentWidth = 3000;
    scroll.momentum = 0.0f;
    auto& picture = engine.CreateObject("Picture", &view);
    // With a width of 3000, a centre at 1500 puts the picture's left edge at 0, so it lies under
    // the pointer at {900, 500}.
    picture.transform().localPosition = {1500, 360, 0};
    auto& widget = picture.AddComponent<Widget>();
    widget.size = {3000, 720};
    widget.raycastTarget = true;
    alert.SetActive(true);
    input.MouseMove({900, 500});
    input.Queue({InputEvent::Kind::MouseWheel, 0, {0.0f, -3.0f}});
    engine.Step(0.02f);
    EXPECT_EQ(scroll.scrollX(), 0.0f);
    alert.SetActive(false);
    // The same turn without the alert does scroll, which shows that the alert held it back before.
    input.Queue({InputEvent::Kind::MouseWheel, 0, {0.0f, -3.0f}});
    engine.Step(0.02f);
    EXPECT_GT(scroll.scrollX(), 0.0f);
}
