/*
 * Exercises the picking manager in a scene of sound objects: the current sound mode, the language
 * marks with their tooltips, and scrolling by pointer and arrow keys. Tests call its setters
 * directly or send input through the engine, then compare log lines, active flags and the scroll
 * view's pending travel. Build has to come first, as it sets pick and scroll. Scrolling tests use
 * steps of zero seconds, so requested travel is still pending when it is read.
 */
#include "SoundSceneFixture.h"

#include "platform/input/Camera.h"
#include "platform/input/HostPage.h"
#include "platform/input/Screen.h"
#include "platform/widgets/EventSystem.h"
#include "platform/widgets/Widget.h"

#include <gmock/gmock.h>

using namespace Platform;
using ::testing::ElementsAre;

class Picking : public SoundSceneFixture {
protected:
    // The loop bound is fixed, so a test that calls this must build at least two objects.
    std::vector<bool> PanelsShown() {
        std::vector<bool> out;
        for (std::size_t i = 0; i < 2; ++i) out.push_back(Object(i).recPanel->gameObject().activeSelf());
        return out;
    }
    // The order Spanish, English, Ukrainian is the one the expected triples in the language test
    // use.
    std::vector<bool> MarksShown() {
        return {Check("Spanish").activeSelf(), Check("English").activeSelf(), Check("Ukrainian").activeSelf()};
    }
};

TEST_F(Picking, ATapInTheFirstHalfSecondPlaysTheOrchestraVoiceThenTheNormalSound) {
    // Only the call matters here, made before the scene is built; the result is not needed.
    static_cast<void>(EventSystem::Of(engine));
    Build({Options{}});
    const Vector2 at = Object(0).gameObject().GetComponent<Widget>()->screenCenter();
    // One tap is two steps of 0.1 s, so it moves the clock by 0.2 s. The log is cleared first and
    // its second line returned, because "Stop emission" comes before the line that names the
    // sound.
    const auto tap = [&] {
        log.Clear();
        input.TouchDown(0, at);
        engine.Step(0.1f);
        input.TouchUp(0, at);
        engine.Step(0.1f);
        return log.Texts().at(1);
    };
    // The scene starts in the first frame, at 0.1 s; the switch is due at 0.6 s, after
    // that frame's taps.
    EXPECT_EQ(tap(), "Play orchestra");  // tap ends at 0.2 s
    EXPECT_EQ(tap(), "Play orchestra");  // 0.4 s
    EXPECT_EQ(tap(), "Play orchestra");  // 0.6 s
    EXPECT_EQ(tap(), "Play normal");     // 0.8 s
    EXPECT_EQ(pick->pickingInt, 1);
    EXPECT_EQ(tap(), "Play normal");
}

TEST_F(Picking, RecordModeShowsEveryRecordPanelAndEveryOtherModeHidesThem) {
    Build({Options{}, Options{}});
    // These frames take the clock past the timed switch to normal mode, which logs the first of
    // the two "Set normal" lines expected at the end.
    Frames(6);
    using Setter = std::function<void(PickingManager&)>;
    const std::vector<std::pair<Setter, EPickingMode>> others = {
        {[](PickingManager& p) { p.SetNormalMode(); }, EPickingMode::Normal},
        {[](PickingManager& p) { p.SetOrquestraMode(); }, EPickingMode::Orquestra},
        {[](PickingManager& p) { p.SetPlayBackMode(); }, EPickingMode::Playback}};
    for (const auto& [setter, mode] : others) {
        // Record mode is entered anew in each round, so it is the setter under test that hides the
        // panels and not the one before it.
        pick->SetRecordMode();
        EXPECT_THAT(PanelsShown(), ElementsAre(true, true));
        // Showing the panel does not show its time bar; that appears when a recording is started.
        EXPECT_FALSE(Object(0).recPanel->timeSlider->gameObject().activeSelf());
        setter(*pick);
        EXPECT_THAT(PanelsShown(), ElementsAre(false, false));
        EXPECT_EQ(pick->pickingMode, mode);
        EXPECT_EQ(pick->pickingInt, static_cast<int>(mode));
    }
    EXPECT_THAT(log.Texts(),
                ElementsAre("Set normal", "Set rec", "Set normal", "Set rec", "Set orch", "Set rec", "Set play"));
}

TEST_F(Picking, LanguagesStartSpanishAndAlwaysShowExactlyOneCheckMarkWithItsTooltips) {
    std::vector<GameObject*> tips;
    // Two objects share the tag TooltipE, so switching only the first match would leave tips[3]
    // wrong.
    for (const char* tag : {"TooltipS", "TooltipE", "TooltipU", "TooltipE"}) {
        tips.push_back(&engine.CreateObject(std::string("Tip ") + tag));
        tips.back()->SetTag(tag);
    }
    Build({Options{}});
    EXPECT_THAT(MarksShown(), ElementsAre(true, false, false));
    using Setter = std::function<void(PickingManager&)>;
    const Setter english = [](PickingManager& p) { p.SetEnglishkMode(); };
    // English is chosen twice in a row: a repeated choice must leave its mark on, not toggle it.
    // Each step starts from the state the previous one left.
    const std::vector<std::pair<Setter, std::vector<bool>>> steps = {
        {english, {false, true, false}},
        {english, {false, true, false}},
        {[](PickingManager& p) { p.SetUkrainianMode(); }, {false, false, true}},
        {[](PickingManager& p) { p.SetSpanishkMode(); }, {true, false, false}}};
    for (const auto& [setter, shown] : steps) {
        setter(*pick);
        EXPECT_EQ(MarksShown(), shown);
        EXPECT_EQ(tips[0]->activeSelf(), shown[0]);
        EXPECT_EQ(tips[1]->activeSelf() && tips[3]->activeSelf(), shown[1]);
        EXPECT_EQ(tips[2]->activeSelf(), shown[2]);
    }
    EXPECT_THAT(log.Texts(), ElementsAre("En Ingles", "En Ingles", "En Ucraniano", "En Español"));
}

struct EdgeCase {
    // Share of the screen width. The test multiplies it by 1000 pixels, so 0.1 is x 100, and
    // values under 0 or over 1 lie outside the screen.
    float x;
    float travel;  // pixels the scroll view is asked for: request × wheel factor 8
};

class EdgeScrolling : public Picking, public ::testing::WithParamInterface<EdgeCase> {};

TEST_P(EdgeScrolling, OnlyTheOuterFifthsScroll) {
    Screen::Of(engine).SetSize(1000, 500);
    engine.CreateObject("Camera").AddComponent<Camera>().gameObject().SetTag("MainCamera");
    Build({Options{}});
    input.MouseMove({GetParam().x * 1000.0f, 250});
    engine.Step(0.0f);
    pick->mouseOrillas();
    EXPECT_FLOAT_EQ(scroll->pendingTravel(), GetParam().travel);
}

// A travel of 0.48 pixels is a request of 0.06 times 8, negative on the left. The limits 0.2 and
// 0.8 belong to the still middle, and 0, 1 and points beyond them ask for nothing.
INSTANTIATE_TEST_SUITE_P(Cases, EdgeScrolling,
                         ::testing::Values(EdgeCase{0.1f, -0.48f}, EdgeCase{0.2f, 0}, EdgeCase{0.5f, 0},
                                           EdgeCase{0.8f, 0}, EdgeCase{0.9f, 0.48f}, EdgeCase{0.0f, 0},
                                           EdgeCase{1.0f, 0}, EdgeCase{-0.3f, 0}, EdgeCase{1.4f, 0}));

TEST_F(Picking, InTouchModeTheLastMousePointStaysAndTheEdgesNeverScroll) {
    engine.CreateObject("Camera").AddComponent<Camera>().gameObject().SetTag("MainCamera");
    Build({Options{}});
    pick->UseTouch = true;
    input.MouseMove({10, 10});
    input.TouchDown(0, {10, 10});
    engine.Step(0.0f);
    pick->mouseOrillas();
    // Neither the mouse move nor the touch reaches the stored point in this mode, so it keeps its
    // starting value.
    EXPECT_EQ(pick->viewPortPoint, (Vector2{0, 0}));
    EXPECT_FLOAT_EQ(scroll->pendingTravel(), 0.0f);
}

struct KeysCase {
    std::vector<KeyCode> held;
    float travel;
};

class ArrowKeys : public Picking, public ::testing::WithParamInterface<KeysCase> {};

TEST_P(ArrowKeys, EachHeldArrowSendsAWheelRequestEveryFrame) {
    Build({Options{}});
    for (KeyCode k : GetParam().held) input.KeyDown(k);
    engine.Step(0.0f);  // scroll views move only with time: this frame shows the requests
    EXPECT_FLOAT_EQ(scroll->pendingTravel(), GetParam().travel);
    engine.Step(0.0f);
    // The key counts as held without a second KeyDown. No time has passed to spend the first
    // request, so the second adds to it: -8.8 becomes -17.6.
    EXPECT_FLOAT_EQ(scroll->pendingTravel(), 2 * GetParam().travel);
}

// 8.8 pixels is a request of 1.1 times the wheel factor 8. With both arrows held the two requests
// cancel out.
INSTANTIATE_TEST_SUITE_P(Cases, ArrowKeys,
                         ::testing::Values(KeysCase{{KeyCode::LeftArrow}, -8.8f}, KeysCase{{KeyCode::RightArrow}, 8.8f},
                                           KeysCase{{KeyCode::LeftArrow, KeyCode::RightArrow}, 0.0f},
                                           KeysCase{{KeyCode::Space}, 0.0f}));

TEST_F(Picking, HomeAsksTheHostingPageAndDoesNothingWithoutOne) {
    Build({Options{}});
    pick->Home();
    std::vector<std::string> called;
    // The bridge is set only after the first Home call. The single entry expected below shows that
    // the earlier call was dropped, not kept for later delivery.
    HostPage::Of(engine).SetBridge([&](std::string_view f) { called.emplace_back(f); });
    pick->Home();
    EXPECT_THAT(called, ElementsAre("Home"));
}
