/*
 * Tests the UI root object and the small feedback components that sit on controls, by stepping
 * frames and simulating input. The root tests build their own scene, since whether an event system
 * is already there is one of the things they vary, and they also cover the turning icon and the
 * fading dimmer. The control tests press, click or type on boxes, then read the scale, the audio
 * source or the level that reached the null output.
 */
#include "Sounds.h"
#include "support/UiFixture.h"

#include "platform/audio/AudioMixer.h"
#include "platform/backends/null/NullAudioOutput.h"
#include "platform/toolkit/Button.h"
#include "platform/toolkit/InputField.h"
#include "ui/ButtonScale.h"
#include "ui/ButtonSound.h"
#include "ui/InputFieldOnValueChangeSound.h"
#include "ui/PimAppUI.h"

#include <gmock/gmock.h>

using namespace Platform;
using namespace Platform::Toolkit;
using namespace Kelvo::Framework::UI;
using ::testing::ElementsAre;

// The root without the fixture's event system, to see what it provides.
class UIRoot : public Testing::EngineFixture {
protected:
    // The fields are filled in while the construction scope is open, because the root has settled
    // on its event system by the time this returns: some tests look for it without stepping a
    // frame.
    PimAppUI& MakeRoot(bool activeEventSystem) {
        auto scope = engine.Construct();
        auto& object = engine.CreateObject("PimAppUI");
        auto& root = object.AddComponent<PimAppUI>();
        root.activeEventSystem = activeEventSystem;
        root.accessIcon = engine.CreateObject("access icon", &object).AddComponent<LayoutElement>();
        auto& dimmer = engine.CreateObject("dimmer", &object);
        // Starts inactive, so a test can see that enabling the dimmer also activates its object.
        dimmer.SetActive(false);
        root.backdroundDimmer = dimmer.AddComponent<Image>();
        return root;
    }
    // Returns the owning objects, not the components, so tests can compare both identity and name.
    std::vector<GameObject*> EventSystems() const {
        std::vector<GameObject*> out;
        for (auto* es : engine.FindObjectsOfType<EventSystem>()) out.push_back(&es->gameObject());
        return out;
    }
};

TEST_F(UIRoot, WithoutItsEventSystemItWarnsOnceAndMakesNone) {
    MakeRoot(false);
    engine.Step(0.1f);
    EXPECT_EQ(log.Count("Pimapp Event system disabled, be sure that scenes in the game has event system for correct "
                        "functionality"),
              1u);
    EXPECT_TRUE(EventSystems().empty());
}

TEST_F(UIRoot, ItKeepsTheScenesEventSystem) {
    auto& existing = engine.CreateObject("Scene events");
    // Exists before the root is made, so the root has something to find.
    existing.AddComponent<EventSystem>();
    auto& root = MakeRoot(true);
    EXPECT_THAT(EventSystems(), ElementsAre(&existing));
    EXPECT_EQ(root.eventSystem(), existing.GetComponent<EventSystem>());
}

TEST_F(UIRoot, ItMakesOneEventSystemThatSurvivesASceneChange) {
    engine.RegisterScene(0, "First", [this](Engine&) { MakeRoot(true); });
    // This scene creates nothing, so an event system found after loading it can only have come
    // from the first scene.
    engine.RegisterScene(1, "Game", [](Engine&) {});
    engine.LoadScene(0);
    ASSERT_EQ(EventSystems().size(), 1u);
    EXPECT_EQ(EventSystems()[0]->name(), "EventSystem");
    engine.LoadScene(1);
    engine.Step(0.1f);
    ASSERT_EQ(EventSystems().size(), 1u);
    EXPECT_EQ(EventSystems()[0]->name(), "EventSystem");
    // The root itself went with its scene, so the event system cannot have been one of its
    // children.
    EXPECT_EQ(PimAppUI::BoundInstance(), nullptr);
}

TEST_F(UIRoot, TheAccessIconStartsHiddenAndTurnsAHundredDegreesASecond) {
    auto& root = MakeRoot(true);
    EXPECT_FALSE(root.accessIcon->gameObject().activeSelf());
    root.SetAccessIconEnabled(true);
    EXPECT_TRUE(root.accessIcon->gameObject().activeSelf());
    // A frame of zero length gets the first frame over without turning the icon. The 2.0 s that
    // follow then give 200 degrees.
    engine.Step(0.0f);  // the root's first frame
    engine.RunFor(2.0, 0.025f);
    EXPECT_NEAR(root.accessIcon->transform().localEulerAngles.z, 200.0f, 0.01f);
}

TEST_F(UIRoot, TheDimmerFadesInAtOnceAndOutToInactive) {
    auto& root = MakeRoot(true);
    engine.Step(0.02f);
    root.EnableBackgroundDimmer();
    EXPECT_TRUE(root.backdroundDimmer->gameObject().activeSelf());
    EXPECT_EQ(root.backdroundDimmer->color, Color::Black(0.0f));
    float last = 0.0f;
    // Forty frames of 0.03 s are 1.2 s. Comparing with the previous alpha shows that the fade
    // never steps back on its way to between 0.7 and 0.75.
    for (int i = 0; i < 40; ++i) {
        engine.Step(0.03f);
        EXPECT_GE(root.backdroundDimmer->color.a, last);
        last = root.backdroundDimmer->color.a;
    }
    EXPECT_GT(last, 0.7f);
    EXPECT_LE(last, 0.75f);
    root.DisableBackgroundDimmer();
    engine.RunFor(0.6, 0.03f);
    EXPECT_FALSE(root.backdroundDimmer->gameObject().activeSelf());
    EXPECT_LT(root.backdroundDimmer->color.a, 0.05f);
}

class ControlFeedback : public Testing::UiFixture {
protected:
    // Declared before the button, whose initialiser adds a component to this object.
    GameObject& object = Box("button", {640, 360}, {200, 80});
    Button& button = object.AddComponent<Button>();
    float Scale() const { return object.transform().localScale.x; }
    // The cast is unchecked, so this relies on the engine running with the null output. A level of
    // 0 means that nothing was heard.
    float Heard() { return static_cast<NullAudioOutput&>(AudioMixer::Of(engine).output()).lastPeak(); }
};

TEST_F(ControlFeedback, APressedControlSwellsAndShrinksBackInAnEighthOfASecond) {
    auto& scale = object.AddComponent<ButtonScale>();
    engine.Step(0.0f);
    Press(CentreOf(object));
    // Eight frames of 1/64 s make exactly 0.125 s, so the end scale can be compared without a
    // tolerance.
    engine.RunFor(0.125, 1.0f / 64.0f);
    EXPECT_EQ(object.transform().localScale, scale.to);
    Release();
    // No frame has passed since the release, so a jump straight back to the resting scale would
    // fail here.
    EXPECT_GT(Scale(), 1.1f);  // eases from where it was
    engine.RunFor(0.125, 1.0f / 64.0f);
    EXPECT_EQ(object.transform().localScale, scale.from);
}

TEST_F(ControlFeedback, AReleaseDuringTheSwellStartsFromTheScaleReached) {
    object.AddComponent<ButtonScale>();
    Press(CentreOf(object));
    // Much shorter than the 0.125 s swell. The two assertions below make sure that the release
    // really falls in the middle of it.
    engine.Step(0.03f);
    const float reached = Scale();
    ASSERT_GT(reached, 1.0f);
    ASSERT_LT(reached, 1.125f);
    Release();
    EXPECT_LE(Scale(), reached);
    engine.RunFor(0.2, 0.02f);
    EXPECT_EQ(Scale(), 1.0f);
}

TEST_F(ControlFeedback, ANonInteractableControlDoesNotSwell) {
    object.AddComponent<ButtonScale>();
    button.interactable = false;
    Press(CentreOf(object));
    engine.RunFor(0.3, 0.02f);
    EXPECT_EQ(Scale(), 1.0f);
}

TEST_F(ControlFeedback, AClickSoundStartsItsDelayAfterThePress) {
    auto& sound = object.AddComponent<ButtonSound>();
    sound.audioClip = Testing::Tone("click", 0.2f);
    sound.delay = 0.3f;
    sound.volume = 0.5f;
    Press(CentreOf(object));
    double elapsed = 0.0;
    for (; Heard() == 0.0f; elapsed += 0.02) {
        // Ends the loop after one second if the sound never starts.
        ASSERT_LT(elapsed, 1.0);
        engine.Step(0.02f);
    }
    // The sound is noticed at the end of a frame, so it may be seen up to 0.02 s late; the rest is
    // room for rounding.
    EXPECT_NEAR(elapsed, 0.3, 0.021);
    // The tone has a level of 0.5 and the component a volume of 0.5, which makes 0.25.
    EXPECT_FLOAT_EQ(Heard(), 0.25f);
}

TEST_F(ControlFeedback, NoClickWithoutASelectableControl) {
    // Gets no Button, unlike the object of the fixture.
    auto& plain = Box("picture", {100, 100}, {50, 50});
    auto& sound = plain.AddComponent<ButtonSound>();
    sound.audioClip = Testing::Tone("click", 0.2f);
    Press(CentreOf(plain));
    engine.RunFor(0.5, 0.02f);
    EXPECT_FALSE(sound.cachedAudioSource().IsPlaying());
}

TEST_F(ControlFeedback, EveryTypedCharacterStartsTheKeySound) {
    // Held in an optional so that the scope can be closed by reset() before the click, while the
    // references made under it stay usable for the rest of the test.
    auto scope = std::make_optional(engine.Construct());
    auto& fieldObject = Box("field", {640, 100}, {300, 50});
    fieldObject.AddComponent<InputField>();
    auto& keys = fieldObject.AddComponent<InputFieldOnValueChangeSound>();
    keys.audioClip = Testing::Tone("key", 0.05f);
    scope.reset();
    Click(fieldObject);
    int starts = 0;
    for (const char* c : {"a", "b", "c"}) {
        TextInput::Of(engine).Type(c);
        // Read before the first step, so that a start is counted as a change from silent to
        // playing. Ten frames are 0.2 s and the clip lasts 0.05 s, so each key sound ends before
        // the next character is typed.
        bool wasPlaying = keys.cachedAudioSource().IsPlaying();
        for (int i = 0; i < 10; ++i) {
            engine.Step(0.02f);
            const bool playing = keys.cachedAudioSource().IsPlaying();
            starts += playing && !wasPlaying ? 1 : 0;
            wasPlaying = playing;
        }
    }
    EXPECT_EQ(starts, 3);
}
