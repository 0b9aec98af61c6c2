/*
 * Drives a panel through showing and hiding on simulated frames and checks its hooks, scale, sound
 * and active flag along the way. A recording subclass logs the hook calls, and the fixture gives
 * the panel one named tone per direction, so a test can tell which clip is current. The panel
 * timing tests run under two frame rhythms, and in them time moves when a test calls Next(). The
 * last two tests step no frames: they sample the two curves directly and check which audio source
 * a panel uses.
 */
#include "Sounds.h"
#include "support/UiFixture.h"

#include "ui/PanelBase.h"

#include <gmock/gmock.h>

#include <optional>

using namespace Platform;
using Kelvo::Framework::UI::PanelBase;
using ::testing::ElementsAre;

namespace {

class RecordingPanel : public PanelBase {
public:
    std::vector<std::string> calls;
    void OnStart() override { calls.push_back("start"); }
    void OnShow() override { calls.push_back("show"); }
    // Scale and active flag are captured inside the hook, so a test can prove that OnHide runs
    // after the shrink has ended but before the object is deactivated.
    void OnHide() override {
        calls.push_back("hide at scale " + std::to_string(transform().localScale.x) +
                        (gameObject().activeSelf() ? ", active" : ", inactive"));
    }
};

// Frame lengths: a steady 64 per second (exact in binary), and an irregular rate that
// divides none of the durations.
const std::vector<float> STEADY{1.0f / 64.0f};
const std::vector<float> IRREGULAR{0.013f, 0.029f, 0.017f, 0.008f, 0.021f};

}  // namespace

class Panels : public Testing::UiFixture, public ::testing::WithParamInterface<std::vector<float>> {
protected:
    // Calls MakePanel() while the fixture is being constructed. That works because the base
    // fixture, which holds the engine, is complete by then; a member that MakePanel() needs would
    // have to be declared above this one.
    RecordingPanel& panel = MakePanel();
    // Runs on across the loops of a test, so the irregular rhythm carries on where it was instead
    // of restarting.
    std::size_t frame = 0;

    RecordingPanel& MakePanel() {
        auto scope = engine.Construct();
        auto& object = Box("panel", {640, 360}, {400, 300});
        auto& p = object.AddComponent<RecordingPanel>();
        p.showAudioCLip = Testing::Tone("show", 0.05f);
        p.hideAudioClip = Testing::Tone("hide", 0.05f);
        return p;
    }
    // Steps one frame of the parameter's rhythm; returns its length.
    float Next() {
        const auto& rhythm = GetParam();
        // The index wraps: with the five irregular lengths, frame 5 uses 0.013 again, while the
        // steady rhythm has one entry and stays on index 0.
        const float dt = rhythm[frame++ % rhythm.size()];
        engine.Step(dt);
        return dt;
    }
    float Scale() const { return panel.transform().localScale.x; }
    bool Playing(const std::string& clip) {
        auto& source = panel.cachedAudioSource();
        // The clip is tested before its name is read, so a source without a clip counts as not
        // playing.
        return source.IsPlaying() && source.clip() && source.clip()->name() == clip;
    }
};

INSTANTIATE_TEST_SUITE_P(FrameRates, Panels, ::testing::Values(STEADY, IRREGULAR));

TEST_P(Panels, AHiddenPanelRunsOnStartAndGoesInactive) {
    Next();
    EXPECT_THAT(panel.calls, ElementsAre("start"));
    EXPECT_FALSE(panel.gameObject().activeSelf());
    panel.Show(0.0f);
    // Forty frames are 0.625 s steady and about 0.7 s irregular, enough for the whole opening.
    for (int i = 0; i < 40; ++i) Next();
    EXPECT_THAT(panel.calls, ElementsAre("start", "show"));  // the start step ran once
}

TEST_P(Panels, AShownPanelOpensAtTheSceneStartWithoutDelay) {
    // Has to be set before the first frame, because that frame either opens the panel or makes it
    // inactive.
    panel.startsHidden = false;
    Next();
    EXPECT_THAT(panel.calls, ElementsAre("start", "show"));
    EXPECT_TRUE(Playing("show"));
    EXPECT_EQ(Scale(), 0.0f);
}

TEST_P(Panels, ShowWaitsItsDelayAtScaleZeroThenSpringsOpen) {
    Next();
    panel.Show(0.2f);
    double elapsed = 0.0;  // since the call
    std::optional<double> opened;
    while (!opened || elapsed < *opened + 0.6) {
        elapsed += Next();
        ASSERT_TRUE(panel.gameObject().activeSelf());
        if (!opened) {
            // The sound marks the opening. Until it plays, the delay must still be running and the
            // scale must be 0; the first frame with sound becomes time zero for the curve checks.
            if (!Playing("show")) {
                EXPECT_LT(elapsed, 0.2);
                EXPECT_EQ(Scale(), 0.0f);
                continue;
            }
            EXPECT_GE(elapsed, 0.2);
            opened = elapsed;
        }
        const double t = elapsed - *opened;
        // The exact comparison can hold in the steady rhythm, where eight frames of 1/64 sum to
        // 0.125 without rounding. That is a quarter of the 0.5 s opening, where the curve gives
        // 1.25.
        if (t == 0.125) {
            EXPECT_FLOAT_EQ(Scale(), 1.25f);
        }
        if (t < 0.5) {
            EXPECT_FLOAT_EQ(Scale(), PanelBase::showCurve().Evaluate(static_cast<float>(t / 0.5)));
        }
    }
    EXPECT_EQ(panel.transform().localScale, Vector3(1, 1, 1));
    EXPECT_THAT(panel.calls, ElementsAre("start", "show"));
}

TEST_P(Panels, HideSoundsAtOnceSwellsThenShrinksAndCallsOnHideBeforeDeactivating) {
    panel.startsHidden = false;
    for (int i = 0; i < 60; ++i) Next();
    panel.Hide();
    EXPECT_TRUE(Playing("hide"));
    double elapsed = 0.0;
    while (panel.gameObject().activeSelf()) {
        elapsed += Next();
        // The frame that ends the hide also deactivates the object, so the scale checks are
        // skipped for it.
        if (!panel.gameObject().activeSelf()) break;
        // In a 0.5 s hide these times are curve positions 0.25 to 0.5, where the scale holds at
        // 1.25 before it falls.
        if (elapsed >= 0.125 && elapsed <= 0.25) {
            EXPECT_FLOAT_EQ(Scale(), 1.25f);
        }
        if (elapsed > 0.25) {
            EXPECT_LT(Scale(), 1.25f);
        }
    }
    EXPECT_GE(elapsed, 0.5);
    // The 0.03 allows for one frame of overshoot, as the longest frame is 0.029 s.
    EXPECT_LT(elapsed, 0.5 + 0.03);
    EXPECT_THAT(panel.calls, ElementsAre("start", "show", "hide at scale 0.000000, active"));
    EXPECT_FALSE(panel.cachedAudioSource().IsPlaying());  // the object went inactive
}

TEST_P(Panels, AShowDuringAHideEndsWithTheHide) {
    panel.startsHidden = false;
    for (int i = 0; i < 60; ++i) Next();
    panel.Hide();
    // Five frames are less than 0.1 s, so the hide is still under way when Show is called.
    for (int i = 0; i < 5; ++i) Next();
    panel.Show(0.0f);
    for (int i = 0; i < 60; ++i) Next();
    EXPECT_FALSE(panel.gameObject().activeSelf());
    EXPECT_EQ(engine.tasks().runningCount(), 0u);
}

TEST_P(Panels, ShowOnAnOpenPanelRestartsFromNothing) {
    panel.startsHidden = false;
    for (int i = 0; i < 60; ++i) Next();
    // Without a delay the opening begins inside the call: scale, sound and hook are checked with
    // no frame in between.
    panel.Show(0.0f);
    EXPECT_EQ(Scale(), 0.0f);
    EXPECT_TRUE(Playing("show"));
    EXPECT_THAT(panel.calls, ElementsAre("start", "show", "show"));
}

TEST(PanelCurves, KeysAndTheEasingBetweenThem) {
    const auto& show = PanelBase::showCurve();
    const auto& hide = PanelBase::hideCurve();
    // Times -1 and 2 lie outside the curve and take its end values. 0.125 is halfway to 0.25 and
    // gives 0.625, half of 1.25.
    const std::vector<std::pair<float, float>> showCases{
        {-1, 0}, {0, 0}, {0.125f, 0.625f}, {0.25f, 1.25f}, {0.5f, 0.875f}, {0.75f, 1.0625f}, {1, 1}, {2, 1}};
    for (const auto& [t, v] : showCases) EXPECT_FLOAT_EQ(show.Evaluate(t), v) << t;
    const std::vector<std::pair<float, float>> hideCases{
        {0, 1}, {0.25f, 1.25f}, {0.4f, 1.25f}, {0.75f, 0.625f}, {1, 0}};
    for (const auto& [t, v] : hideCases) EXPECT_FLOAT_EQ(hide.Evaluate(t), v) << t;
}

TEST(PanelSound, TheAudioSourceIsTheObjectsOwnOrOneAddedOnce) {
    Testing::TempDir data, resources;
    Engine engine{EngineConfig{data.path(), resources.path()}};
    auto& bare = engine.CreateObject("bare").AddComponent<PanelBase>();
    auto& first = bare.cachedAudioSource();
    EXPECT_EQ(&bare.cachedAudioSource(), &first);
    EXPECT_EQ(bare.gameObject().GetComponents<AudioSource>().size(), 1u);

    auto& object = engine.CreateObject("with source");
    // Added before the panel asks for a source, so the panel has to take this one.
    auto& own = object.AddComponent<AudioSource>();
    EXPECT_EQ(&object.AddComponent<PanelBase>().cachedAudioSource(), &own);
}
