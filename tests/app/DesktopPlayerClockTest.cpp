// The desktop player's suspension on the null backend: what a phone stops in the
// background stops here too, and everything goes on where it was.
#include "app/DesktopPlayerClock.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/backends/null/NullAudioOutput.h"
#include "platform/backends/null/NullMicrophone.h"
#include "platform/microphone/Microphone.h"
#include "support/EngineFixture.h"
#include "support/LifecycleJournal.h"

#include <gmock/gmock.h>

using namespace Platform;
using ::testing::ElementsAre;

namespace {

// Drives a DesktopPlayerClock with made-up real time, so ten seconds in the background cost the
// test no waiting.
class Suspension : public Testing::EngineFixture {
protected:
    // The mixer and the microphone take ownership of the null devices; the fixture keeps
    // references to read positions and feed tones.
    NullAudioOutput& speakers = AudioMixer::Of(engine).SetOutput(std::make_unique<NullAudioOutput>());
    NullMicrophone& microphone = Microphone::Of(engine).SetDevice(std::make_unique<NullMicrophone>());
    DesktopPlayerClock clock{engine};
    // Written both by the journal component in the scene and by the suspension handler below, so
    // one list shows the order between the engine's events and the devices'.
    std::vector<std::string> seen;
    Connection told = clock.suspension().Connect(
        [this](bool suspended) { seen.push_back(suspended ? "devices suspended" : "devices back"); });
    double now = 100.0;

    // Real time passing, one 60th of a second per frame, as the player's loop sees it.
    int Run(double seconds) {
        // Counts the frames the clock really stepped. The margin of 1e-9 absorbs the rounding of
        // repeated additions: without it a sum that falls just short of the end would run one
        // frame too many. Time advances even when Step refuses, so a run in the background still
        // moves now forward.
        int stepped = 0;
        for (const double end = now + seconds; now < end - 1e-9;) {
            now += 1.0 / 60.0;
            stepped += clock.Step(now) ? 1 : 0;
        }
        return stepped;
    }
};

TEST_F(Suspension, InTheBackgroundNoFrameRunsNoSoundPlaysAndNothingIsCaptured) {
    engine.CreateObject("Journal").AddComponent<Testing::LifecycleJournal>(seen);
    GameObject& player = engine.CreateObject("Player");
    auto& source = player.AddComponent<AudioSource>();
    auto tune = AudioClip::Create("tune", 44100 * 10, 1, 44100);
    source.SetClip(tune);
    source.Play();
    microphone.AddDevice("Mic", NullMicrophone::Tone(220, 0.5f));
    const auto capture = Microphone::Of(engine).Start("", false, 5, 44100);
    ASSERT_NE(capture, nullptr);
    Run(1.0);

    // Positions at the moment of leaving, after one second of play; nothing below may move until
    // the return.
    const FrameTime before = engine.time();
    const auto played = speakers.framesPlayed();
    const int captured = Microphone::Of(engine).GetPosition("");
    const float heard = source.time();
    clock.SetInBackground(true, now);
    // The scene hears of the pause while the devices still run; on the return the order is
    // reversed, so the devices are back before the scene resumes.
    EXPECT_THAT(seen, ElementsAre("pause", "devices suspended"));
    EXPECT_EQ(Run(10.0), 0);
    EXPECT_EQ(engine.time().frameCount, before.frameCount);
    EXPECT_EQ(engine.time().time, before.time);
    EXPECT_EQ(engine.time().unscaledTime, before.unscaledTime);
    EXPECT_EQ(speakers.framesPlayed(), played);
    EXPECT_EQ(Microphone::Of(engine).GetPosition(""), captured);
    EXPECT_EQ(source.time(), heard);

    clock.SetInBackground(false, now);
    EXPECT_THAT(seen, ElementsAre("pause", "devices suspended", "devices back", "resume"));
    EXPECT_EQ(Run(1.0 / 60.0), 1);
    // The first frame back is one frame long: the ten seconds away count for nothing.
    EXPECT_NEAR(engine.time().unscaledTime - before.unscaledTime, 1.0 / 60.0, 1e-4);
    EXPECT_NEAR(source.time() - heard, 1.0 / 60.0, 1e-3);
    EXPECT_GT(Microphone::Of(engine).GetPosition(""), captured);
    // 44100 / 30 is 1470 samples, two frames' worth at 735 each. One frame back must add something
    // but less than that, which rules out a burst of the ten seconds away.
    EXPECT_LT(Microphone::Of(engine).GetPosition(""), captured + 44100 / 30);
    Run(5.0);
    EXPECT_FALSE(Microphone::Of(engine).IsRecording(""));  // full after its five seconds of frames
    // This sample lies four seconds into the capture, well after the suspension that came at about
    // one second. It equals the unbroken tone at the same index, so the gap left neither silence
    // nor a jump in the recording.
    EXPECT_FLOAT_EQ(capture->data()[44100 * 4], NullMicrophone::Tone(220, 0.5f)(44100 * 4, 44100));
}

// The clock starts in the foreground, so the first call changes nothing, and the repeated true is
// silent too: four calls give one pause and one resume.
TEST_F(Suspension, EachChangeIsToldOnceAndAStallCountsAsTheLongestFrame) {
    engine.CreateObject("Journal").AddComponent<Testing::LifecycleJournal>(seen);
    clock.SetInBackground(false, now);
    clock.SetInBackground(true, now);
    clock.SetInBackground(true, now);
    clock.SetInBackground(false, now);
    EXPECT_THAT(seen, ElementsAre("pause", "devices suspended", "devices back", "resume"));
    ASSERT_TRUE(clock.Step(now));
    // Three seconds pass between two steps without any suspension; the engine is given
    // LONGEST_FRAME as the unscaled delta instead of the whole gap.
    now += 3.0;
    ASSERT_TRUE(clock.Step(now));
    EXPECT_FLOAT_EQ(engine.time().unscaledDeltaTime, static_cast<float>(DesktopPlayerClock::LONGEST_FRAME));
}

}  // namespace
