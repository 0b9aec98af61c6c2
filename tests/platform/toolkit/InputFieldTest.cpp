/*
 * Types into a text field through simulated key input and checks its text, the shown label and the
 * keyboard claim. Pressing the field gives it the focus, and typed text goes nowhere without it;
 * pressing elsewhere, Return or hiding the field ends it. A change is reported with the whole new
 * text, one report per accepted character.
 */
#include "support/UiFixture.h"

#include "platform/toolkit/InputField.h"
#include "platform/toolkit/Text.h"

#include <gmock/gmock.h>

using namespace Platform;
using namespace Platform::Toolkit;
using ::testing::ElementsAre;

class InputFields : public Testing::UiFixture {
protected:
    GameObject& object = Box("field", {640, 360}, {300, 50});
    InputField& field = object.AddComponent<InputField>();
    Text& label = engine.CreateObject("Text", &object).AddComponent<Text>();
    GameObject& placeholder = engine.CreateObject("Placeholder", &object);
    std::vector<std::string> changes;
    Connection listener = field.onValueChanged.Connect([this](const std::string& t) { changes.push_back(t); });

    void SetUp() override {
        field.textComponent = label;
        field.placeholder = placeholder;
    }
};

TEST_F(InputFields, TypingIntoAPressedFieldReportsEveryCharacter) {
    Click(object);
    Type("Jo");
    Type("é");
    // Backspace removes a whole character, here the two bytes of é, so no broken half remains.
    Key(EditKey::Backspace);
    EXPECT_THAT(changes, ElementsAre("J", "Jo", "Joé", "Jo"));
    EXPECT_EQ(field.text(), "Jo");
    EXPECT_EQ(label.text, "Jo");
    EXPECT_FALSE(placeholder.activeSelf());
}

TEST_F(InputFields, TypingGoesNowhereUntilAFieldIsPressedAndStopsWhenPressingElsewhere) {
    Type("x");
    Click(object);
    Type("a");
    Click({10, 10});
    Type("b");
    Click(object);
    Key(EditKey::Return);
    Type("c");
    EXPECT_THAT(changes, ElementsAre("a"));
}

TEST_F(InputFields, ANonInteractableFieldTakesNoText) {
    field.interactable = false;
    Click(object);
    Type("a");
    EXPECT_TRUE(changes.empty());
    EXPECT_TRUE(placeholder.activeSelf());
}

TEST_F(InputFields, SettingTheTextReportsAChangeOnlyWhenItDiffers) {
    field.SetText("abc");
    field.SetText("abc");
    field.SetText("");
    EXPECT_THAT(changes, ElementsAre("abc", ""));
}

TEST_F(InputFields, PasswordsShowStarsAndTheLimitCountsCharacters) {
    field.contentType = ContentType::Password;
    field.characterLimit = 3;
    Click(object);
    Type("ñañu");
    // The fourth character exceeds the limit and is dropped without a report. The three kept take
    // five bytes in UTF-8 yet show three stars.
    EXPECT_EQ(field.text(), "ñañ");
    EXPECT_EQ(label.text, "***");
    EXPECT_THAT(changes, ElementsAre("ñ", "ña", "ñañ"));
}

TEST_F(InputFields, TheFocusedFieldClaimsTheKeyboardAtItsPlaceOnTheScreen) {
    const auto& keyboard = TextInput::Of(engine);
    EXPECT_FALSE(keyboard.IsKeyboardClaimed());
    Click(object);
    ASSERT_TRUE(keyboard.IsKeyboardClaimed());
    // The field's centre less and plus half its size: 640 - 150 = 490 and 360 - 25 = 335.
    EXPECT_EQ(keyboard.keyboardRect(), (Rect{{490, 335}, {790, 385}}));
    object.GetComponent<RectTransform>()->Place({0.0f, 0.0f}, {640, 100}, {300, 50});
    // The claim follows the moved field once a step has run; the centre height is now 100, which
    // gives 75 to 125.
    engine.Step(0.02f);
    EXPECT_EQ(keyboard.keyboardRect(), (Rect{{490, 75}, {790, 125}}));
    Key(EditKey::Return);
    EXPECT_FALSE(keyboard.IsKeyboardClaimed());
    EXPECT_EQ(keyboard.keyboardRect(), std::nullopt);
}

TEST_F(InputFields, HidingTheFocusedFieldReleasesTheKeyboardAndHidingAnotherDoesNot) {
    GameObject& other = Box("other", {640, 100}, {300, 50});
    other.AddComponent<InputField>();
    Click(other);
    // Focus passes from other to object here, so hiding other afterwards must leave the new
    // holder's claim alone.
    Click(object);
    other.SetActive(false);
    EXPECT_TRUE(TextInput::Of(engine).IsKeyboardClaimed());
    object.SetActive(false);
    EXPECT_FALSE(TextInput::Of(engine).IsKeyboardClaimed());
}
