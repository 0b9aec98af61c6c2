// The behaviours that make the game's scene a toy: the idle loop, the selected mode,
// what a recording shows, and the controls and the picture following the screen's width.
#include "SoundSceneFixture.h"

#include "game/IdleLoop.h"
#include "game/ModeSelection.h"
#include "game/RecordFeedback.h"
#include "game/ScreenAnchor.h"
#include "game/ScrollNudge.h"
#include "game/ScrollViewFit.h"
#include "platform/input/Screen.h"
#include "platform/widgets/SpriteWidget.h"

#include <gmock/gmock.h>

using namespace Platform;

namespace {

// One sample of the loop: a time in seconds, which may be negative or beyond the first period, and
// the sprite name expected at that time.
struct IdleMoment {
    double seconds;
    const char* shown;  // "" for the rest frame
};

class IdleMoments : public ::testing::TestWithParam<IdleMoment> {};

// SpriteAt depends on nothing but the time handed to it, so no engine or scene is needed. The
// second check asks again three periods later and must get the same answer.
TEST_P(IdleMoments, TwoHopsThenTwoBlinksInEveryPeriod) {
    IdleLoop idle;
    idle.blinkSprite = "blink";
    idle.hopSprite = "hop";
    EXPECT_EQ(idle.SpriteAt(GetParam().seconds), GetParam().shown);
    EXPECT_EQ(idle.SpriteAt(GetParam().seconds + 3 * idle.period), GetParam().shown);
}

// Negative times wrap into the period rather than count as rest: with six seconds to a period,
// -5.9 stands for 0.1, inside the first hop, and -0.5 for 5.5, after the last blink. The other
// rows fall inside the two hops, inside the two blinks and in the rests between them.
INSTANTIATE_TEST_SUITE_P(Loop, IdleMoments,
                         ::testing::Values(IdleMoment{0.0, "hop"}, IdleMoment{0.14, "hop"}, IdleMoment{0.2, ""},
                                           IdleMoment{0.35, "hop"}, IdleMoment{0.5, ""}, IdleMoment{1.65, "blink"},
                                           IdleMoment{1.8, ""}, IdleMoment{4.25, "blink"}, IdleMoment{5.9, ""},
                                           IdleMoment{-0.5, ""}, IdleMoment{-5.9, "hop"}));

class ToyBehaviours : public SoundSceneFixture {
protected:
    // Reads the sprite as it stands after the last frame. The object must carry a SpriteWidget,
    // since the pointer is used unchecked.
    std::string Shown(std::size_t i) { return Object(i).gameObject().GetComponent<SpriteWidget>()->spriteName(); }
};

TEST_F(ToyBehaviours, TheIdleLoopShowsOnlyAtRestAndNeverDuringATap) {
    Build({Options{}});
    // The idle sprites share one atlas with the frames a, b and c, so a single widget can show
    // either kind.
    Object(0).gameObject().GetComponent<SpriteWidget>()->atlas =
        std::make_shared<SpriteAtlas>(SpriteAtlas::Description{"sprites/test",
                                                               {{"a", 0, 0, 10, 10},
                                                                {"b", 10, 0, 10, 10},
                                                                {"c", 20, 0, 10, 10},
                                                                {"blink", 30, 0, 10, 10},
                                                                {"hop", 40, 0, 10, 10}}});
    auto& idle = Object(0).gameObject().AddComponent<IdleLoop>();
    idle.blinkSprite = "blink";
    idle.hopSprite = "hop";
    // The loop's place is the engine's time plus the phase. The odd 1.08 keeps the 0.1 s frames
    // off the edges of the hops: they fall 0.02, 0.12, 0.22, 0.32, 0.42 and 0.52 s into the new
    // period.
    idle.phase = 6.0f - 1.08f;  // the loop starts again 1.08 s from now
    std::vector<std::string> shown;
    for (int i = 0; i < 16; ++i) {
        engine.Step(0.1f);
        shown.push_back(Shown(0));
    }
    // Index 9 is the frame at 1.0 s, the last before the period starts again. Then come two frames
    // in the first hop, one at rest, two in the second hop and one at rest, where the object's own
    // sprite "a" is back.
    EXPECT_THAT(std::vector<std::string>(shown.begin() + 9, shown.end()),
                ::testing::ElementsAre("a", "hop", "hop", "a", "hop", "hop", "a"));

    // Playing, from a tap on: the sprite animation's frames, not the loop's.
    Object(0).gameObject().SendMessage("OnClick");
    shown.clear();
    // Sixty frames of 0.1 s span one whole period, so every hop and blink falls due once. Frames
    // after the sound has ended are left out, because the loop may show again then.
    for (int i = 0; i < 60; ++i) {
        engine.Step(0.1f);
        if (Object(0).cachedAudio().IsPlaying()) shown.push_back(Shown(0));
    }
    EXPECT_THAT(shown, ::testing::Not(::testing::Contains(::testing::AnyOf("hop", "blink"))));
}

// A hop lifts the whole creature, so that the limbs drawn apart from it go along, and
// lands it where it stood; a tap during a hop lands it too.
TEST_F(ToyBehaviours, AHopLiftsTheCreatureWithItsLimbsAndLandsItWhereItStood) {
    Build({Options{}});
    GameObject& creature = Object(0).gameObject();
    GameObject& limb = engine.CreateObject("tail", &creature);
    limb.transform().localPosition = {40.0f, -60.0f, 0.0f};
    auto& limbSprite = limb.AddComponent<SpriteWidget>();
    auto& idle = creature.AddComponent<IdleLoop>();
    idle.hopHeight = 7.0f;
    idle.phase = 6.0f - 1.08f;  // the first hop 1.08 s from now, the second 0.3 s later
    // A step of no length runs a frame without moving the loop on, so both resting heights are
    // read from a scene that has been through an update.
    engine.Step(0.0f);
    const float restY = creature.transform().localPosition.y;
    const float limbY = limbSprite.screenCenter().y;
    std::vector<float> lifts;
    for (int i = 0; i < 16; ++i) {
        engine.Step(0.1f);
        lifts.push_back(creature.transform().localPosition.y - restY);
        // The limb has no behaviour of its own and moves only as a child of the creature, so its
        // place on the screen must rise by the same amount in every frame.
        EXPECT_FLOAT_EQ(limbSprite.screenCenter().y - limbY, lifts.back());
    }
    // The same frames as in the sprite test, now as heights. The zeros are compared exactly: a hop
    // that left even a small remainder would make the creature drift over many periods.
    EXPECT_THAT(std::vector<float>(lifts.begin() + 9, lifts.end()), ::testing::ElementsAre(0, 7, 7, 0, 7, 7, 0));

    // Taking the current time off puts the next frame 0.05 s into a period whatever the clock
    // says. At 1.6 s the phase becomes 4.35, and the frame at 1.7 s gives 6.05, which wraps to
    // 0.05.
    idle.phase = 6.0f - static_cast<float>(engine.time().time) - 0.05f;  // the next frame in a hop
    engine.Step(0.1f);
    // The tap has to come while the creature is in the air, or the landing checked below would
    // prove nothing.
    ASSERT_FLOAT_EQ(creature.transform().localPosition.y - restY, 7.0f);
    creature.SendMessage("OnClick");
    engine.Step(0.1f);
    EXPECT_FLOAT_EQ(creature.transform().localPosition.y, restY);
}

TEST_F(ToyBehaviours, TheCurrentModesButtonWearsTheSelectedFace) {
    Build({Options{}});
    auto atlas = std::make_shared<SpriteAtlas>(
        SpriteAtlas::Description{"sprites/ui", {{"tile", 0, 0, 10, 10}, {"tile_on", 10, 0, 10, 10}}});
    auto& selection = engine.CreateObject("Modes").AddComponent<ModeSelection>();
    selection.pick = pick;
    std::vector<SpriteWidget*> faces;
    // This order fixes the places in the expected lists below: normal, orchestra, record,
    // playback.
    for (auto mode : {EPickingMode::Normal, EPickingMode::Orquestra, EPickingMode::Record, EPickingMode::Playback}) {
        auto& face = engine.CreateObject("Mode").AddComponent<SpriteWidget>();
        face.atlas = atlas;
        // The test and the selection point at the same widgets, which belong to the engine's
        // objects, so a face changed by the selection is seen here without asking it.
        faces.push_back(&face);
        selection.buttons.push_back({mode, &face});
    }
    // Reads the faces anew at each call, so one helper serves before and after a change of mode.
    const auto selected = [&] {
        std::vector<std::string> out;
        for (auto* f : faces) out.push_back(f->spriteName());
        return out;
    };
    engine.Step(0.1f);
    EXPECT_THAT(selected(), ::testing::ElementsAre("tile", "tile_on", "tile", "tile"));  // orchestra at first
    // With the frame above this makes 0.8 s, well past the change to normal mode.
    Frames(7, 0.1f);  // normal mode half a second after the start
    EXPECT_THAT(selected(), ::testing::ElementsAre("tile_on", "tile", "tile", "tile"));
    pick->SetRecordMode();
    engine.Step(0.1f);
    EXPECT_THAT(selected(), ::testing::ElementsAre("tile", "tile", "tile_on", "tile"));
}

// Adds the recording widgets to the scene. The pointers are filled by BuildWithFeedback and stay
// null until a test calls it; the engine's objects own what they point at.
class RecordFeedbacks : public ToyBehaviours {
protected:
    RecordFeedback* feedback = nullptr;
    GameObject* ring = nullptr;
    GameObject* mark = nullptr;
    WidgetLabel* countdown = nullptr;
    SpriteWidget* button = nullptr;

    // Builds the scene, hangs the widgets in it and wires them to the feedback before any frame
    // runs, then leaves the scene in record mode with nothing being recorded. A test that wants a
    // microphone from the start must add it before this call.
    void BuildWithFeedback(float orchestraLength) {
        Build({Options{.orchestraLength = orchestraLength}});
        GameObject& panel = Object(0).recPanel->gameObject();
        auto atlas = std::make_shared<SpriteAtlas>(
            SpriteAtlas::Description{"sprites/ui", {{"rec", 0, 0, 10, 10}, {"rec_off", 10, 0, 10, 10}}});
        ring = &engine.CreateObject("Ring", &panel);
        button = &engine.CreateObject("RecButton", &panel).AddComponent<SpriteWidget>();
        button->atlas = atlas;
        countdown = &engine.CreateObject("Countdown", &panel).AddComponent<WidgetLabel>();
        // The mark is a child of the sound object itself, while the ring, the button and the
        // countdown belong to the recording panel.
        mark = &engine.CreateObject("Recorded", &Object(0).gameObject());
        feedback = &Object(0).gameObject().AddComponent<RecordFeedback>();
        feedback->soundObject = &Object(0);
        feedback->ring = ring;
        feedback->countdown = countdown;
        feedback->mark = mark;
        feedback->recordButton = button;
        // Six frames make 0.6 s, so the change to normal mode half a second after the start is
        // over before record mode is chosen.
        Frames(6, 0.1f);
        pick->SetRecordMode();
        engine.Step(0.1f);
    }
};

TEST_F(RecordFeedbacks, ARunningCaptureShowsAPulsingRingAndTheSecondsLeftThenTheMark) {
    microphone.AddDevice("Mic", NullMicrophone::Tone(220, 0.5f));
    BuildWithFeedback(2.5f);
    EXPECT_FALSE(ring->activeSelf());
    EXPECT_FALSE(mark->activeSelf());
    EXPECT_EQ(button->spriteName(), "rec");
    Object(0).recPanel->Record();
    std::vector<std::string> counted;
    std::vector<float> scales;
    while (Object(0).IsCapturing()) {
        engine.Step(0.1f);
        // The capture can end inside the step just made. The ring is then already off, and reading
        // on would add an emptied countdown to the list.
        if (!ring->activeSelf()) break;
        scales.push_back(ring->transform().localScale.x);
        // Keeps a text only when it differs from the last one, so nearly thirty frames shrink to
        // the three numbers shown.
        if (counted.empty() || counted.back() != countdown->text) counted.push_back(countdown->text);
    }
    // 2.8 s in all: the monitor's delay and the voice.
    EXPECT_THAT(counted, ::testing::ElementsAre("<color=#FFFFFF><b>3</b></color>", "<color=#FFFFFF><b>2</b></color>",
                                                "<color=#FFFFFF><b>1</b></color>"));
    // The largest and smallest elements are dereferenced below, which an empty list does not
    // allow.
    ASSERT_FALSE(scales.empty());
    // The two bounds together prove a pulse: a ring held at one size could pass one of them but
    // not both.
    EXPECT_GT(*std::max_element(scales.begin(), scales.end()), 1.15f);
    EXPECT_LT(*std::min_element(scales.begin(), scales.end()), 1.03f);
    engine.Step(0.1f);
    EXPECT_FALSE(ring->activeSelf());
    EXPECT_EQ(countdown->text, "");
    EXPECT_TRUE(mark->activeSelf());
}

TEST_F(RecordFeedbacks, WithoutAMicrophoneTheButtonIsCrossedOutUntilOneIsPluggedIn) {
    BuildWithFeedback(2.0f);
    EXPECT_EQ(button->spriteName(), "rec_off");
    microphone.AddDevice("Mic", NullMicrophone::Tone(220, 0.5f));
    // Eleven frames make 1.1 s, so at least one look at the device list falls among them wherever
    // the last one was.
    Frames(11, 0.1f);  // the list is asked once a second
    EXPECT_EQ(button->spriteName(), "rec");
    microphone.RemoveDevice("Mic");
    Frames(11, 0.1f);
    EXPECT_EQ(button->spriteName(), "rec_off");
}

// Once, a moment after the start, the picture slides a little way on and back, easing in
// and out; a scroll of the child's own, before or during it, ends it where it is.
enum class ChildScroll { None, DragBefore, WheelDuring };

class ScrollNudges : public SoundSceneFixture, public ::testing::WithParamInterface<ChildScroll> {};

TEST_P(ScrollNudges, ThePictureShowsOnceThatItScrolls) {
    Build({Options{}});
    scroll->contentWidth = 2560;
    auto& nudge = scroll->gameObject().AddComponent<ScrollNudge>();
    constexpr float STEP = 0.05f;
    std::vector<float> seen;
    bool wheeled = false;
    // Runs for twice the length of the delay and the slide together, so that a second nudge would
    // have time to show.
    for (float t = 0.0f; t < 2.0f * (ScrollNudge::DELAY + ScrollNudge::SECONDS); t += STEP) {
        // Two frames have been seen, so the drag comes 0.1 s after the start.
        if (GetParam() == ChildScroll::DragBefore && seen.size() == 2) scroll->Drag(30.0f);
        // The wheel turns once, before the first step that follows a visible movement.
        if (GetParam() == ChildScroll::WheelDuring && !wheeled && seen.size() > 1 && seen.back() > 0.0f) {
            scroll->Scroll(-1.0f);
            wheeled = true;
        }
        engine.Step(STEP);
        seen.push_back(scroll->scrollX());
    }
    const float far = *std::max_element(seen.begin(), seen.end());
    switch (GetParam()) {
        case ChildScroll::None:
            // The picture is seen only every 0.05 s, so the sampled peak may fall a little short
            // of the full distance.
            EXPECT_NEAR(far, nudge.distance, 2.0f);
            EXPECT_EQ(seen.back(), 0.0f);
            {
                // Easing in and out: its first and last steps are small ones.
                const auto moving = std::find_if(seen.begin(), seen.end(), [](float x) { return x > 0.0f; });
                // Searching from the back finds the last position before the picture was home
                // again.
                const auto last = std::find_if(seen.rbegin(), seen.rend(), [](float x) { return x > 0.0f; });
                EXPECT_LT(*moving, nudge.distance / 20.0f);
                EXPECT_LT(*last, nudge.distance / 20.0f);
            }
            break;
        case ChildScroll::DragBefore:
            EXPECT_EQ(far, 30.0f);
            EXPECT_EQ(seen.back(), 30.0f);
            break;
        case ChildScroll::WheelDuring:
            // The wheel struck just after the slide began, so a slide cut short there stays well
            // under half the distance.
            EXPECT_LT(far, nudge.distance / 2.0f);
            // Where the wheel took it, and left alone there.
            EXPECT_LT(seen.back(), far);
            // Nine steps, or 0.45 s, lie between these two samples, and the picture has not moved
            // in them.
            EXPECT_EQ(seen.back(), seen[seen.size() - 10]);
            break;
    }
}

INSTANTIATE_TEST_SUITE_P(Child, ScrollNudges,
                         ::testing::Values(ChildScroll::None, ChildScroll::DragBefore, ChildScroll::WheelDuring));

// What a screen of this width and 720 high must give. The view's centre is half the width, the
// content's x is 1280 less that half, and the right control stands 64 from the right edge: for 960
// that is 480, 800 and 896.
struct ScreenWidth {
    int width;
    float viewCentre;
    float contentX;
    float rightControlX;
};

class ScreenWidths : public SoundSceneFixture, public ::testing::WithParamInterface<ScreenWidth> {};

TEST_P(ScreenWidths, ThePictureFillsTheScreenAndTheControlsKeepToTheCorners) {
    Build({Options{}});
    GameObject& view = scroll->gameObject();
    view.AddComponent<Widget>();
    scroll->contentWidth = 2560;
    GameObject& content = *engine.Find("Scroll View/Picture");
    view.AddComponent<ScrollViewFit>().content = &content;
    auto& corner = engine.CreateObject("Labels").AddComponent<ScreenAnchor>();
    corner.anchor = {1, 1};
    corner.offset = {-64, -40};
    // Asked before the resize and beyond the end on purpose: at 1280 wide the offset stops at 2560
    // - 1280 = 1280, which the new width then keeps or cuts down.
    scroll->SetScrollX(2000);
    Screen::Of(engine).SetSize(GetParam().width, 720);
    engine.Step(0.1f);
    EXPECT_FLOAT_EQ(view.transform().localPosition.x, GetParam().viewCentre);
    EXPECT_FLOAT_EQ(view.GetComponent<Widget>()->size.x, static_cast<float>(GetParam().width));
    EXPECT_FLOAT_EQ(scroll->viewWidth, static_cast<float>(GetParam().width));
    EXPECT_FLOAT_EQ(content.transform().localPosition.x, GetParam().contentX);
    // Scrolled to its end at 1280 wide, it stays as far as the new width allows.
    EXPECT_FLOAT_EQ(scroll->scrollX(), std::min(1280.0f, 2560.0f - static_cast<float>(GetParam().width)));
    EXPECT_FLOAT_EQ(corner.transform().localPosition.x, GetParam().rightControlX);
    // The anchor is the top right corner with y counted upwards, so the height is 720 - 40 = 680
    // at every width.
    EXPECT_FLOAT_EQ(corner.transform().localPosition.y, 680.0f);
}

INSTANTIATE_TEST_SUITE_P(Shapes, ScreenWidths,
                         ::testing::Values(ScreenWidth{720, 360, 920, 656}, ScreenWidth{960, 480, 800, 896},
                                           ScreenWidth{1280, 640, 640, 1216}, ScreenWidth{2560, 1280, 0, 2496}));

}  // namespace
