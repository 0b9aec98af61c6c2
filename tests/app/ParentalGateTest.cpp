// The parental gate as a user meets it: the app's own gate, its keypad pressed through the
// event system.
#include "GateFixture.h"

#include "ui/ParentalGate.h"

#include <gmock/gmock.h>

using namespace Platform;
using Kelvo::Framework::UI::ParentalGate;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::StartsWith;

// Counts how often the guarded action ran, which is how the tests tell an answered request from a
// dropped one.
class Gate : public Testing::GateFixture {
protected:
    int ran = 0;

    // Waits 0.6 seconds for the gate to finish opening; the tests give it as long to close. Those
    // that look at the very moment of a request call ParentalGate::Request themselves.
    void Request() {
        ParentalGate::Request(requester, [this] { ++ran; });
        Seconds(0.6);
    }
    // The text on the label, which is what the player reads, not the question object behind it.
    std::string Question() const { return gate.questionLabel->text; }
    bool KeypadShown() const { return gate.keypad->activeInHierarchy(); }
};

TEST_F(Gate, AsksAGrownUpInWordsAndWaits) {
    Request();
    EXPECT_TRUE(Shown());
    EXPECT_TRUE(KeypadShown());
    EXPECT_THAT(Question(), StartsWith("Ask a grown-up: what is "));
    // The label must hold the question's own words and, by the next check, no digit: the numbers
    // are spelled out.
    EXPECT_EQ(Question(), gate.question().Words());
    EXPECT_THAT(Question(), ::testing::Not(::testing::ContainsRegex("[0-9]")));
    // Half a minute without an answer neither runs the action nor closes the gate.
    Seconds(30.0);
    EXPECT_EQ(ran, 0);
    EXPECT_TRUE(Shown());
    EXPECT_THAT(log.Texts(), IsEmpty());
}

TEST_F(Gate, TheRightAnswerRunsTheActionOnceAndCloses) {
    Request();
    AnswerRightly();
    // Checked before the wait: the action runs with the answer, not when the gate has finished
    // closing.
    EXPECT_EQ(ran, 1);
    Seconds(0.6);
    EXPECT_FALSE(gate.IsOpen());
    EXPECT_FALSE(gate.gameObject().activeSelf());
    // Keys pressed on a gate that is closing or closed do nothing.
    gate.Submit();
    EXPECT_EQ(ran, 1);
    EXPECT_THAT(log.Texts(), IsEmpty());
}

TEST_F(Gate, AWrongAnswerAsksANewQuestionAndTheThirdShutsItSayingSo) {
    Request();
    for (int wrong = 1; wrong <= 2; ++wrong) {
        // Kept by value, because the wrong answer replaces the question; the new one must have
        // another answer, or the same try could be repeated.
        const int before = gate.question().answer();
        AnswerWrongly();
        EXPECT_TRUE(gate.IsAsking()) << wrong;
        EXPECT_NE(gate.question().answer(), before) << wrong;
        EXPECT_EQ(gate.entry(), "");
        EXPECT_THAT(Question(), StartsWith("That's not it. Here is another one.\nAsk a grown-up: "));
        // The source must hold the clip for a wrong answer after either of the first two tries.
        EXPECT_EQ(gate.cachedAudioSource().clip(), gate.wrongAnswerClip);
    }
    AnswerWrongly();
    EXPECT_FALSE(gate.IsAsking());
    EXPECT_TRUE(gate.IsLockedOut());
    // It stays open, saying why, until the grown-up closes it.
    Seconds(5.0);
    EXPECT_TRUE(Shown());
    EXPECT_FALSE(KeypadShown());
    EXPECT_EQ(Question(), "Too many tries. Ask a grown-up to try again in a minute.");
    EXPECT_EQ(gate.entryLabel->text, "");
    Tap("CloseButton");
    Seconds(0.6);
    EXPECT_FALSE(gate.IsOpen());
    EXPECT_EQ(ran, 0);
}

TEST_F(Gate, TheCloseButtonDropsTheRequest) {
    Request();
    // Remembered to show that closing and opening again does not bring the same question back.
    const int asked = gate.question().answer();
    Tap("CloseButton");
    Seconds(0.6);
    EXPECT_FALSE(gate.IsOpen());
    EXPECT_EQ(ran, 0);
    // Opened again it asks something else and the old request is gone for good.
    Request();
    EXPECT_NE(gate.question().answer(), asked);
    EXPECT_THAT(Question(), StartsWith("Ask a grown-up: "));
    AnswerRightly();
    // One, not two: the right answer runs the second request alone.
    EXPECT_EQ(ran, 1);
}

TEST_F(Gate, TheEntryTakesThreeDigitsAndErases) {
    Request();
    Answer("");  // nothing typed: the answer key does nothing
    EXPECT_TRUE(gate.IsAsking());
    // The fourth key is ignored and does not push out the first digit, so the entry stays 123.
    for (const char* key : {"Key 1", "Key 2", "Key 3", "Key 4"}) Tap(std::string("Keypad/") + key);
    EXPECT_EQ(gate.entry(), "123");
    EXPECT_EQ(gate.entryLabel->text, "123");
    Tap("Keypad/Erase");
    EXPECT_EQ(gate.entry(), "12");
    // Three more erases for the two digits left: the last one meets an empty entry and changes
    // nothing.
    Tap("Keypad/Erase");
    Tap("Keypad/Erase");
    Tap("Keypad/Erase");
    EXPECT_EQ(gate.entry(), "");
    // The right answer with a digit too many is wrong.
    Answer(std::to_string(gate.question().answer()) + "0");
    // The entry is compared whole: for an answer of 12 the test has entered 120, which fits the
    // three places but must not pass on its first two digits.
    EXPECT_EQ(ran, 0);
    EXPECT_THAT(Question(), StartsWith("That's not it."));
}

TEST_F(Gate, AfterThreeWrongAnswersItStaysShutForAMinuteOfRealTime) {
    Request();
    for (int i = 0; i < 3; ++i) AnswerWrongly();
    Tap("CloseButton");
    Seconds(0.6);
    // The game's clock stopped: the wait goes on all the same.
    engine.SetTimeScale(0.0f);
    Seconds(30.0);
    engine.SetTimeScale(1.0f);
    Request();
    EXPECT_TRUE(Shown());
    EXPECT_FALSE(KeypadShown());
    EXPECT_EQ(Question(), "Too many tries. Ask a grown-up to try again in a minute.");
    gate.Submit();
    EXPECT_EQ(ran, 0);
    Tap("CloseButton");
    Seconds(0.6);
    EXPECT_FALSE(gate.IsOpen());
    // Nor does a fast game clock shorten it.
    engine.SetTimeScale(20.0f);
    // The waits since the third wrong answer now add up to 0.6 + 30 + 0.6 + 0.6 + 28 = 59.8
    // seconds, so the gate is still locked; the 1.2 seconds of the next request and its closing
    // carry it past the minute. Changing one wait means adding them up again.
    Seconds(28.0);
    EXPECT_TRUE(gate.IsLockedOut());
    Request();
    EXPECT_FALSE(KeypadShown());
    Tap("CloseButton");
    Seconds(0.6);
    EXPECT_FALSE(gate.IsLockedOut());
    Request();
    EXPECT_TRUE(KeypadShown());
    EXPECT_THAT(Question(), StartsWith("Ask a grown-up: "));
    AnswerRightly();
    EXPECT_EQ(ran, 1);
}

TEST_F(Gate, WhileOpenItKeepsTheRequestItHas) {
    int second = 0;
    Request();
    const int asked = gate.question().answer();
    // Neither replaces the first request nor queues behind it: the question stays, and the second
    // action has not run after the right answer.
    ParentalGate::Request(requester, [&second] { ++second; });
    EXPECT_EQ(gate.question().answer(), asked);
    AnswerRightly();
    EXPECT_EQ(ran, 1);
    EXPECT_EQ(second, 0);
    // A request while it closes is dropped as well.
    ParentalGate::Request(requester, [&second] { ++second; });
    Seconds(0.6);
    EXPECT_FALSE(gate.IsOpen());
    EXPECT_EQ(second, 0);
}

TEST_F(Gate, ARequesterGoneBeforeTheAnswerGetsNothing) {
    Request();
    // The gate stays open without its requester and still takes the answer, but the action is not
    // run. The short wait lets the destruction take effect before the answer.
    engine.Destroy(requester.gameObject());
    Seconds(0.1);
    AnswerRightly();
    EXPECT_EQ(ran, 0);
    Seconds(0.6);
    EXPECT_FALSE(gate.IsOpen());
}

TEST_F(Gate, TheQuestionFollowsALanguageSwitch) {
    Request();
    // The label is read with no frame in between, so the open gate must rewrite its text during
    // the switch itself.
    Kelvo::Framework::Localization::KelvoLanguage::SwitchLanguage("ES");
    EXPECT_THAT(Question(), StartsWith("Pide ayuda a un adulto: ¿cuánto es "));
    EXPECT_EQ(gate.gameObject().FindChild("Card/Keypad/Answer/Label")->GetComponent<Toolkit::Text>()->text, "Aceptar");
}

TEST_F(Gate, OffItSaysNothingAndTheActionHappensAtOnce) {
    resources.SetParentalGate(false);
    ParentalGate::Request(requester, [this] { ++ran; });
    // Checked before any frame has run: with the gate off, Request calls the action directly.
    EXPECT_EQ(ran, 1);
    Seconds(0.6);
    EXPECT_FALSE(gate.IsOpen());
    EXPECT_FALSE(gate.gameObject().activeSelf());
    EXPECT_THAT(log.Texts(), IsEmpty());
}

TEST_F(Gate, SettingsThatDoNotReadLeaveItOn) {
    // An empty file, a number where a boolean belongs and a file cut short. The file is rewritten
    // between requests on one engine, so this also shows that a request goes by the settings as
    // they are then.
    for (const char* broken : {"", "{\"enabled\": 0}", "{\"enabled\": fals"}) {
        resources.WriteConfig("parental_gate", broken);
        log.Clear();
        Request();
        EXPECT_TRUE(Shown()) << broken;
        // An ASSERT, as the lines below read the first entry, which an empty log would not have.
        ASSERT_EQ(log.Lines().size(), 1u) << broken;
        EXPECT_EQ(log.Lines()[0].level, LogLevel::Error);
        EXPECT_THAT(log.Lines()[0].text, HasSubstr("config/parental_gate don't read")) << broken;
        // Closed before the next round, since a gate still open would drop that round's request.
        Tap("CloseButton");
        Seconds(0.6);
    }
    // No file at all is the default: on, and nothing to say.
    std::filesystem::remove(resources.path() / "config" / "parental_gate.json");
    log.Clear();
    Request();
    EXPECT_TRUE(Shown());
    EXPECT_THAT(log.Texts(), IsEmpty());
    EXPECT_EQ(ran, 0);
}

TEST_F(Gate, WithoutAGateInTheUIRootTheWayOutStaysClosed) {
    // With no gate to ask, the request is refused rather than let through, and the log holds
    // exactly one line about it.
    engine.Destroy(gate.gameObject());
    Seconds(0.1);
    ParentalGate::Request(requester, [this] { ++ran; });
    Seconds(0.6);
    EXPECT_EQ(ran, 0);
    EXPECT_THAT(log.Texts(), ::testing::ElementsAre("No parental gate in the UI root: the way out stays closed"));
}

class GateKeyboard : public Gate {
protected:
    // Down and up in frames of their own, so that the gate sees the key go down before it is
    // released.
    void Press(KeyCode key) {
        input.KeyDown(key);
        engine.Step(FRAME);
        input.KeyUp(key);
        engine.Step(FRAME);
    }
    void Type(const std::string& digits) {
        // Counts on the digit key codes following one another: '7' - '0' is 7, the seventh code
        // after Digit0.
        for (char digit : digits) Press(static_cast<KeyCode>(static_cast<int>(KeyCode::Digit0) + (digit - '0')));
    }
};

TEST_F(GateKeyboard, DigitsBackspaceAndEnterAnswerAsTheKeypadDoes) {
    Request();
    Type("1234567890");
    EXPECT_EQ(gate.entry(), "123");
    EXPECT_EQ(gate.entryLabel->text, "123");
    // One Backspace more than there are digits, to show that an empty entry takes it without harm.
    for (int i = 0; i < 4; ++i) Press(KeyCode::Backspace);
    EXPECT_EQ(gate.entry(), "");
    Press(KeyCode::Return);  // nothing typed: nothing answered
    EXPECT_TRUE(gate.IsAsking());
    // One above the right answer, or 98 when that is 99, so that the wrong try never grows to
    // three digits.
    const int wrong = gate.question().answer() == 99 ? 98 : gate.question().answer() + 1;
    Type(std::to_string(wrong));
    Press(KeyCode::Return);
    EXPECT_THAT(Question(), StartsWith("That's not it."));
    // For an answer of 12 this enters 120, and Backspace takes it back to 12 before Return.
    Type(std::to_string(gate.question().answer()) + "0");
    Press(KeyCode::Backspace);
    Press(KeyCode::Return);
    EXPECT_EQ(ran, 1);
    Seconds(0.6);
    EXPECT_FALSE(gate.IsOpen());
    // A closed gate takes no keys.
    Type("12");
    Press(KeyCode::Return);
    EXPECT_EQ(gate.entry(), "");
    EXPECT_EQ(ran, 1);
}

TEST_F(GateKeyboard, EscapeClosesItAsItsCloseButtonDoes) {
    Request();
    // A digit already entered must not keep Escape from closing the gate.
    Type("4");
    Press(KeyCode::Escape);
    Seconds(0.6);
    EXPECT_FALSE(gate.IsOpen());
    EXPECT_EQ(ran, 0);
    // The lock message too, and the request is gone for good.
    Request();
    // As many wrong answers as bring up the lock message; the ASSERT makes sure that it is on the
    // screen before Escape is tried on it.
    for (int i = 0; i < ParentalGate::WRONG_ANSWERS_ALLOWED; ++i) AnswerWrongly();
    ASSERT_TRUE(Shown());
    Press(KeyCode::Escape);
    Seconds(0.6);
    EXPECT_FALSE(gate.IsOpen());
    EXPECT_EQ(ran, 0);
    EXPECT_THAT(log.Texts(), IsEmpty());
}
