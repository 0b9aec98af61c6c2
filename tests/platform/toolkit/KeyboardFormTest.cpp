/*
 * Drives a form of three input fields and two buttons by keyboard: Tab and BackTab move the focus
 * in reading order, Return presses the submit button and Escape the close button. Keys go in
 * through the fixture and the engine's steps. Results are read back from the event system's
 * selected object, the fields' texts and the words that the button slots add to pressed.
 */
#include "support/UiFixture.h"

#include "platform/toolkit/Button.h"
#include "platform/toolkit/InputField.h"
#include "platform/toolkit/InteractionGroup.h"
#include "platform/toolkit/KeyboardForm.h"

#include <gmock/gmock.h>

#include <functional>

using namespace Platform;
using namespace Platform::Toolkit;
using ::testing::ElementsAre;

class KeyboardForms : public Testing::UiFixture {
protected:
    GameObject& panel = Box("Panel", {640, 360}, {800, 600});
    KeyboardForm& form = panel.AddComponent<KeyboardForm>();
    // Made out of their reading order: the tree's order must not decide it.
    GameObject& bottom = Field("Bottom", {400, 100});
    // y grows upwards, so the row at 500 is above the one at 100 and the reading order is TopLeft,
    // TopRight, Bottom.
    GameObject& topRight = Field("TopRight", {600, 500});
    GameObject& topLeft = Field("TopLeft", {200, 500});
    GameObject& submit = Box("Submit", {600, 40}, {100, 40}, &panel);
    GameObject& close = Box("Close", {200, 40}, {100, 40}, &panel);
    std::vector<std::string> pressed;
    Connection submitted = submit.AddComponent<Button>().onClick.Connect([this] { pressed.push_back("submit"); });
    Connection closed = close.AddComponent<Button>().onClick.Connect([this] { pressed.push_back("close"); });
    // Finds the Button that the initialiser of submitted added, so it must stay declared after it.
    Connection submitRefused =
        submit.GetComponent<Button>()->onRefused.Connect([this] { pressed.push_back("submit refused"); });
    Connection closeRefused =
        close.GetComponent<Button>()->onRefused.Connect([this] { pressed.push_back("close refused"); });

    void SetUp() override {
        form.submitButton = *submit.GetComponent<Button>();
        form.closeButton = *close.GetComponent<Button>();
    }
    GameObject& Field(const std::string& name, Vector2 at) {
        auto& object = Box(name, at, {200, 50}, &panel);
        object.AddComponent<InputField>();
        return object;
    }
    // An empty string stands for no selection.
    [[nodiscard]] std::string Focused() const {
        const GameObject* selected = EventSystem::Current(engine)->selectedGameObject();
        return selected != nullptr ? selected->name() : "";
    }
    static std::string Text(const GameObject& field) { return field.GetComponent<InputField>()->text(); }
    // Down and up get a frame each, so a later call counts as a fresh press.
    void Escape() {
        input.KeyDown(KeyCode::Escape);
        engine.Step(0.02f);
        input.KeyUp(KeyCode::Escape);
        engine.Step(0.02f);
    }
};

TEST_F(KeyboardForms, TabWalksTheShownFieldsRowByRowAndTypingFollowsIt) {
    Click(topLeft);
    Type("name");
    Key(EditKey::Tab);
    Type("secret");
    EXPECT_EQ(Text(topLeft), "name");
    EXPECT_EQ(Text(topRight), "secret");
    std::vector<std::string> order{Focused()};
    // From TopRight, two Tabs pass Bottom and wrap to TopLeft; three BackTabs wrap back to Bottom
    // and end at TopLeft again.
    for (EditKey key : {EditKey::Tab, EditKey::Tab, EditKey::BackTab, EditKey::BackTab, EditKey::BackTab}) {
        Key(key);
        order.push_back(Focused());
    }
    EXPECT_THAT(order, ElementsAre("TopRight", "Bottom", "TopLeft", "Bottom", "TopRight", "TopLeft"));
}

TEST_F(KeyboardForms, TabSkipsFieldsThatAreHiddenOrNotInteractable) {
    topRight.GetComponent<InputField>()->interactable = false;
    Click(topLeft);
    Key(EditKey::Tab);
    EXPECT_EQ(Focused(), "Bottom");
    bottom.SetActive(false);
    Click(topLeft);
    Key(EditKey::Tab);
    // TopLeft is the only field left, so Tab comes round to it.
    EXPECT_EQ(Focused(), "TopLeft");
}

TEST_F(KeyboardForms, ReturnAndEscapePressTheirButtonsOnlyWhereATapWould) {
    struct Case {
        const char* what;
        std::function<void()> make;
        // Expected words for Return followed by Escape, in that order.
        std::vector<std::string> pressed;
    };
    const std::vector<Case> cases{
        {"pressable", [] {}, {"submit", "close"}},
        {"not interactable",
         [&] {
             submit.GetComponent<Button>()->interactable = false;
             close.GetComponent<Button>()->interactable = false;
         },
         {"submit refused", "close refused"}},  // as a tap on them, so the form can say what it misses
        {"in a group that takes input away", [&] { panel.AddComponent<InteractionGroup>().interactable = false; }, {}},
        {"hidden",
         [&] {
             submit.SetActive(false);
             close.SetActive(false);
         },
         {}},
        {"covered",
         [&] {
             // The panel's lower edge is at 360 - 300 = 60, so both buttons are centred at y 100
             // and reach from 80 to 120. The cover spans 60 to 140 and leaves TopLeft, at y 560,
             // free.
             Box("Cover", {640, 100}, {1280, 80});
         },
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        submit.SetActive(true);
        close.SetActive(true);
        submit.GetComponent<Button>()->interactable = close.GetComponent<Button>()->interactable = true;
        c.make();
        pressed.clear();
        Click(topLeft);
        Key(EditKey::Return);
        EXPECT_EQ(Focused(), "");  // Return ends the editing either way
        Escape();
        EXPECT_EQ(pressed, c.pressed);
    }
}

TEST_F(KeyboardForms, AFieldOutsideAnyFormIgnoresTabAndReturnPressesNothing) {
    // It lies within the panel's area on screen but has no parent: belonging to a form goes by the
    // tree, not by the place.
    auto& lone = Box("Lone", {640, 300}, {200, 50});
    lone.AddComponent<InputField>();
    Click(lone);
    Key(EditKey::Tab);
    Type("a");
    EXPECT_EQ(Focused(), "Lone");
    EXPECT_EQ(Text(lone), "a");
    Key(EditKey::Return);
    EXPECT_TRUE(pressed.empty());
}
