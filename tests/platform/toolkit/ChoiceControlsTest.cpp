/*
 * Exercises a dropdown and a toggle by clicking them and recording what their change signals
 * report. Clicking the dropdown opens a list under the canvas, and clicking an item there sets the
 * value, updates the caption and closes the list. A value of -1 stands for no choice. The toggle
 * flips with a click and keeps its checkmark object active while it is on.
 */
#include "support/UiFixture.h"

#include "platform/toolkit/Dropdown.h"
#include "platform/toolkit/Text.h"
#include "platform/toolkit/Toggle.h"

#include <gmock/gmock.h>

#include <optional>

using namespace Platform;
using namespace Platform::Toolkit;
using ::testing::ElementsAre;

class Dropdowns : public Testing::UiFixture {
protected:
    GameObject& object = Box("dropdown", {640, 600}, {300, 40});
    Dropdown& dropdown = object.AddComponent<Dropdown>();
    Text& caption = engine.CreateObject("Label", &object).AddComponent<Text>();
    std::vector<int> changes;
    Connection listener = dropdown.onValueChanged.Connect([this](int v) { changes.push_back(v); });

    void SetUp() override {
        caption.text = "Choose a question";
        dropdown.captionText = caption;
        dropdown.AddOptions({"mom", "dad", "pet"});
    }
    // Item names carry index and text, for instance Item 2: pet. The index must lie within the
    // options, as it is not checked here.
    GameObject* Item(int index) const {
        return engine.Find("Canvas/Dropdown List/Item " + std::to_string(index) + ": " +
                           dropdown.options[static_cast<std::size_t>(index)].text);
    }
};

TEST_F(Dropdowns, ClickingItThenAnOptionChoosesIt) {
    EXPECT_EQ(dropdown.value(), -1);
    Click(object);
    ASSERT_TRUE(dropdown.IsExpanded());
    ASSERT_NE(Item(2), nullptr);
    Click(*Item(2));
    EXPECT_EQ(dropdown.value(), 2);
    EXPECT_EQ(caption.text, "pet");
    EXPECT_THAT(changes, ElementsAre(2));
    EXPECT_FALSE(dropdown.IsExpanded());
    EXPECT_EQ(engine.Find("Canvas/Dropdown List"), nullptr);
}

TEST_F(Dropdowns, ClickingBesideTheListClosesItWithoutAChoice) {
    Click(object);
    // The dropdown spans (490, 580) to (790, 620), so this point is well outside it.
    Click({20, 20});
    EXPECT_FALSE(dropdown.IsExpanded());
    EXPECT_EQ(dropdown.value(), -1);
    EXPECT_TRUE(changes.empty());
}

TEST_F(Dropdowns, ClearingLeavesNoChoiceAndTheCaptionAsItIs) {
    dropdown.SetValue(1);
    caption.text = "Choose an answer";  // a caption put back to its prompt
    dropdown.ClearOptions();
    EXPECT_EQ(dropdown.value(), -1);
    EXPECT_EQ(caption.text, "Choose an answer");
    // Neither clearing nor this call reports a change, so the list below holds just the 1 set
    // earlier.
    dropdown.SetValue(0);  // nothing to choose
    EXPECT_EQ(dropdown.value(), -1);
    EXPECT_THAT(changes, ElementsAre(1));
}

TEST_F(Dropdowns, ANonInteractableDropdownDoesNotOpen) {
    dropdown.interactable = false;
    Click(object);
    EXPECT_FALSE(dropdown.IsExpanded());
}

class Toggles : public Testing::UiFixture {};

TEST_F(Toggles, AClickFlipsItAndShowsTheCheckmarkWhileOn) {
    // The scope stays open until the checkmark is linked. Once it is reset, the checkmark is
    // already inactive without a step, matching the off state.
    auto scope = std::make_optional(engine.Construct());
    auto& object = Box("toggle", {100, 100}, {40, 40});
    auto& checkmark = engine.CreateObject("Checkmark", &object);
    auto& toggle = object.AddComponent<Toggle>();
    toggle.checkmark = checkmark;
    scope.reset();
    std::vector<bool> changes;
    auto listener = toggle.onValueChanged.Connect([&](bool on) { changes.push_back(on); });
    EXPECT_FALSE(checkmark.activeSelf());
    Click(object);
    EXPECT_TRUE(toggle.IsOn());
    EXPECT_TRUE(checkmark.activeSelf());
    Click(object);
    EXPECT_THAT(changes, ElementsAre(true, false));
    EXPECT_FALSE(checkmark.activeSelf());
}
