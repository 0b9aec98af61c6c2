/*
 * Builds a small splash screen, steps the engine through about six seconds and records when each
 * visible or audible step is first seen. The fixture creates the objects and wires them into the
 * splash; the test then samples their state after each frame and compares the first sightings with
 * a schedule once the run is over. Both a steady and an irregular frame rhythm are used, so the
 * accepted lateness is worked out from the longest frame.
 */
#include "Sounds.h"

#include "platform/audio/AudioSource.h"
#include "platform/toolkit/Canvas.h"
#include "platform/toolkit/RectTransform.h"
#include "support/EngineFixture.h"
#include "ui/PimAppSplash.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>

using namespace Platform;
using namespace Platform::Toolkit;
using Kelvo::Framework::UI::PimAppSplash;

namespace {

// When each step of the splash was first seen, in seconds after the scene start.
struct Timeline {
    std::map<std::string, double> first;
    // Keeps the earliest sighting, so a condition that turns false again, such as a sound that
    // ends, still has its first time.
    void See(const std::string& what, bool now, double at) {
        if (now && !first.contains(what)) first[what] = at;
    }
};

}  // namespace

class Splash : public Testing::EngineFixture, public ::testing::WithParamInterface<std::vector<float>> {
protected:
    AudioSource* firstSound = nullptr;
    AudioSource* secondSound = nullptr;
    // Must stay below the two sound pointers. Build() assigns them, and if this member came first,
    // their nullptr initialisers would run afterwards and wipe the result.
    PimAppSplash& splash = Build();

    PimAppSplash& Build() {
        auto scope = engine.Construct();
        auto& canvas = engine.CreateObject("Canvas");
        canvas.AddComponent<Canvas>();
        auto& object = engine.CreateObject("Splash", &canvas);
        auto& s = object.AddComponent<PimAppSplash>();
        firstSound = &object.AddComponent<AudioSource>();
        firstSound->SetClip(Testing::Tone("first", 0.3f));
        auto& wiper = engine.CreateObject("Wiper", &object);
        wiper.AddComponent<RectTransform>().Stretch({-40, 0}, {0, 0});
        s.wiper = wiper.AddComponent<Image>();
        s.text = engine.CreateObject("Caption", &object).AddComponent<Text>();
        auto& fader = engine.CreateObject("Fader", &object);
        s.fader = fader.AddComponent<Image>();
        secondSound = &fader.AddComponent<AudioSource>();
        secondSound->SetClip(Testing::Tone("second", 0.3f));
        return s;
    }
};

INSTANTIATE_TEST_SUITE_P(FrameRates, Splash,
                         ::testing::Values(std::vector<float>{1.0f / 60.0f},
                                           std::vector<float>{0.013f, 0.029f, 0.017f, 0.008f, 0.021f}));

TEST_P(Splash, RunsItsTimelineToDonePlaying) {
    const auto& rhythm = GetParam();
    const float maxFrame = *std::max_element(rhythm.begin(), rhythm.end());
    Timeline seen;
    // This step uses the first frame length, which is why the loop below starts at index 1. The
    // start time is read after it, so the frame itself is not part of the measured times.
    engine.Step(rhythm[0]);  // the scene starts in this frame
    const double start = engine.time().time;
    auto& wiperRect = *splash.wiper->gameObject().GetComponent<RectTransform>();
    auto& caption = *splash.text;
    EXPECT_EQ(caption.color, PimAppSplash::CAPTION_COLOR.WithAlpha(0.0f));
    EXPECT_EQ(splash.fader->color, Color::Black(1.0f));
    // Six seconds leave about one second after the last expected step, more than the lateness
    // allowed for it.
    for (std::size_t i = 1; engine.time().time - start < 6.0; ++i) {
        engine.Step(rhythm[i % rhythm.size()]);
        const double at = engine.time().time - start;
        seen.See("first sound", firstSound->IsPlaying(), at);
        seen.See("wiper at 170", wiperRect.offsetMin == Vector2{170, 0}, at);
        seen.See("wiper at 311", wiperRect.offsetMin == Vector2{311, 0}, at);
        seen.See("wiper hidden", !splash.wiper->gameObject().activeSelf(), at);
        seen.See("second sound", secondSound->IsPlaying(), at);
        seen.See("faded in", splash.fader->color.a < 0.05f, at);
        seen.See("caption appears", caption.color.a > 0.0f, at);
        seen.See("caption opaque", caption.color.a == 1.0f, at);
        seen.See("done", splash.donePlaying, at);
        // The timeline holds first sightings and would miss a wiper that came back, so this is
        // checked again on each later frame.
        if (seen.first.contains("wiper hidden")) {
            EXPECT_FALSE(splash.wiper->gameObject().activeSelf());
        }
        // The flag and the inactive object must change in the same frame.
        EXPECT_EQ(splash.donePlaying, !splash.gameObject().activeSelf());
    }
    // Each wait ends on the first frame after its time, so every step comes at its time
    // or up to a frame per wait before it later.
    const std::vector<std::pair<std::string, double>> expected{
        {"faded in", 0.5},        {"first sound", 0.5},    {"wiper at 170", 0.64},
        {"wiper at 311", 1.13},   {"wiper hidden", 1.46},  {"second sound", 1.46},
        {"caption appears", 1.5}, {"caption opaque", 2.5}, {"done", 4.96}};
    // The upper limit grows with the position in the list, so the entries must stay in time order.
    // At 60 frames a second the last entry, step 8, may come ten frames or about 0.17 s late,
    // while the first may be two frames late.
    for (std::size_t step = 0; step < expected.size(); ++step) {
        const auto& [what, time] = expected[step];
        ASSERT_TRUE(seen.first.contains(what)) << what;
        EXPECT_GE(seen.first[what], time - maxFrame * 2.0) << what;
        EXPECT_LE(seen.first[what], time + maxFrame * static_cast<double>(step + 2)) << what;
    }
    // Stricter than the lower limit in the loop: these two steps may not come early at all. The
    // 1e-6 absorbs rounding in the summed frame times.
    EXPECT_GE(seen.first["done"], 4.96 - 1e-6);
    EXPECT_GT(seen.first["caption appears"], 1.5 - 1e-6);
    EXPECT_GT(splash.fader->color.a, 0.9f);  // the last frame with t <= 1 wrote it
}
