/*
 * Checks when a toolkit button runs onClick, runs onRefused or stays silent, with presses sent
 * through the fixture's input into a running engine. Slots add words to pressed, so a test reads
 * which actions ran and in what order. What decides is where press and release fall, what lies on
 * top, the button's own flag and the interaction groups on it and above it.
 */
#include "support/UiFixture.h"

#include "platform/input/Screen.h"
#include "platform/toolkit/Button.h"
#include "platform/toolkit/InteractionGroup.h"

#include <gmock/gmock.h>

using namespace Platform;
using namespace Platform::Toolkit;
using ::testing::ElementsAre;

class Buttons : public Testing::UiFixture {
protected:
    GameObject& panel = Box("panel", {640, 360}, {600, 400});
    // A child's place counts from its parent's lower left corner: the panel starts at 640 - 300 =
    // 340, and 300 more puts the button at the panel's middle, x 640.
    GameObject& object = Box("button", {300, 200}, {160, 60}, &panel);
    Button& button = object.AddComponent<Button>();
    std::vector<std::string> pressed;
    Connection sceneBinding = button.onClick.Connect([this] { pressed.push_back("scene"); });
};

TEST_F(Buttons, APressAndReleaseOverTheButtonRunItsActions) {
    Click(object);
    EXPECT_THAT(pressed, ElementsAre("scene"));
}

TEST_F(Buttons, ReleasingElsewhereIsNoClick) {
    Press(CentreOf(object));
    MoveTo({20, 20});
    Release();
    EXPECT_TRUE(pressed.empty());
}

TEST_F(Buttons, ATapWithinOneFrameIsAClick) {
    // Both events wait for the same Step, so a check of the finger's state once a frame would miss
    // the press.
    input.TouchDown(3, CentreOf(object));
    input.TouchUp(3, CentreOf(object));
    engine.Step(0.02f);
    EXPECT_THAT(pressed, ElementsAre("scene"));
}

TEST_F(Buttons, PressesOnALargerScreenFindTheScaledButton) {
    Platform::Screen::Of(engine).SetSize(2560, 1600);  // 16:10, bands of 80 pixels
    const Vector2 centre = CentreOf(object);
    // The canvas of 1280 by 720 doubles to 2560 by 1440, and the 160 pixels left over are split
    // above and below, so the centre {640, 360} lands on {1280, 800}.
    Click(Vector2{centre.x * 2, centre.y * 2 + 80});
    EXPECT_THAT(pressed, ElementsAre("scene"));
}

TEST_F(Buttons, ALabelOnTheButtonPassesThePressToIt) {
    auto& label = Box("label", {80, 30}, {100, 30}, &object);
    Click(label);
    EXPECT_THAT(pressed, ElementsAre("scene"));
}

TEST_F(Buttons, ANonInteractableButtonOrGroupTakesNoPress) {
    button.interactable = false;
    Click(object);
    button.interactable = true;
    auto& group = panel.AddComponent<InteractionGroup>();
    group.interactable = false;
    Click(object);
    EXPECT_TRUE(pressed.empty());

    group.interactable = true;
    Click(object);
    EXPECT_THAT(pressed, ElementsAre("scene"));
}

// A form can say what it misses when its switched-off button is pressed; a group that
// takes input away (a panel busy asking) refuses silently.
TEST_F(Buttons, APressOnAButtonSwitchedOffByItsOwnFlagIsRefusedAloud) {
    Connection refused = button.onRefused.Connect([this] { pressed.push_back("refused"); });
    button.interactable = false;
    Click(object);
    EXPECT_THAT(pressed, ElementsAre("refused"));
    // The group wins over the flag: this click meets both switched off, the next only the group,
    // and neither adds a word.
    panel.AddComponent<InteractionGroup>().interactable = false;
    Click(object);
    button.interactable = true;
    Click(object);
    EXPECT_THAT(pressed, ElementsAre("refused"));
}

TEST_F(Buttons, AGroupThatIgnoresItsParentsDecidesAlone) {
    panel.AddComponent<InteractionGroup>().interactable = false;
    object.AddComponent<InteractionGroup>().ignoreParentGroups = true;
    Click(object);
    EXPECT_THAT(pressed, ElementsAre("scene"));
}

TEST_F(Buttons, AFillReplacesOnlyTheActionItSet) {
    Connection fill = button.onClick.Connect([this] { pressed.push_back("first fill"); });
    // Assigning to fill disconnects the first action; the scene's own connection is another object
    // and stays.
    fill = button.onClick.Connect([this] { pressed.push_back("second fill"); });
    Click(object);
    EXPECT_THAT(pressed, ElementsAre("scene", "second fill"));
}

TEST_F(Buttons, AButtonUnderAnotherControlGetsNothing) {
    Box("cover", {640, 360}, {1280, 720});
    Click(object);
    EXPECT_TRUE(pressed.empty());
}
