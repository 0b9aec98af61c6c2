/*
 * Plays constant-level clips through an AudioSource on an engine stepped by hand, with a
 * NullAudioOutput in place of a sound device. A test sets a clip, starts it, advances time with
 * Frames, and then reads the source's position and the peak of what was last mixed. Since a clip
 * holds a single level, the peak is that level times the volume, and sounds that overlap add up.
 */
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/backends/null/NullAudioOutput.h"
#include "support/EngineFixture.h"

#include <gmock/gmock.h>

#include <vector>

using namespace Platform;

namespace {

// A mono clip holding one level throughout, so the output's peak tells what is playing.
std::shared_ptr<AudioClip> Level(float level, float seconds, int frequency = 44100) {
    auto clip = AudioClip::Create("level", static_cast<int>(seconds * frequency), 1, frequency);
    std::vector<float> data(static_cast<std::size_t>(clip->samples()), level);
    clip->SetData(data, 0);
    return clip;
}

}  // namespace

class AudioSources : public Testing::EngineFixture {
protected:
    GameObject& object = engine.CreateObject("speaker");
    AudioSource& source = object.AddComponent<AudioSource>();
    // The output is handed over to the mixer; the reference kept here reads back what was mixed.
    NullAudioOutput& out = AudioMixer::Of(engine).SetOutput(std::make_unique<NullAudioOutput>());
};

TEST_F(AudioSources, PlayPositionFollowsUnscaledTimeAndTheEndStopsAndRewinds) {
    source.SetClip(Level(0.5f, 1.0f));
    // With game time frozen the position must still advance, to 4 x 0.2 = 0.8 s.
    engine.SetTimeScale(0.0f);
    source.Play();
    Frames(4, 0.2f);
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_NEAR(source.time(), 0.8f, 1e-4);
    EXPECT_FLOAT_EQ(out.lastPeak(), 0.5f);
    Frames(1, 0.2f);
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_FLOAT_EQ(source.time(), 0.0f);
    Frames(1, 0.2f);
    EXPECT_FLOAT_EQ(out.lastPeak(), 0.0f);
    // A frame of 0.2 s at 44100 Hz is 8820 samples, and the silent sixth frame is counted like the
    // others.
    EXPECT_EQ(out.framesPlayed(), 6 * 8820);
}

TEST_F(AudioSources, LoopingWrapsAround) {
    source.SetClip(Level(0.5f, 1.0f));
    source.SetLoop(true);
    source.Play();
    // 1.3 s into a clip of 1 s leaves the position at 0.3 s.
    Frames(13, 0.1f);
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_NEAR(source.time(), 0.3f, 1e-4);
}

TEST_F(AudioSources, PlayDelayedIsSilentForTheDelayButCountsAsPlaying) {
    source.SetClip(Level(0.5f, 1.0f));
    source.PlayDelayed(0.3f);
    // Three frames of 0.1 s use up the delay exactly, so the fourth is the first to move the
    // position.
    Frames(3, 0.1f);
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_FLOAT_EQ(source.time(), 0.0f);
    EXPECT_FLOAT_EQ(out.lastPeak(), 0.0f);
    Frames(1, 0.1f);
    EXPECT_NEAR(source.time(), 0.1f, 1e-4);
    EXPECT_FLOAT_EQ(out.lastPeak(), 0.5f);
}

TEST_F(AudioSources, VolumeScalesWhatIsHeardAndZeroIsSilence) {
    source.SetClip(Level(0.8f, 1.0f));
    source.Play();
    source.SetVolume(0.5f);
    Frames(1);
    EXPECT_FLOAT_EQ(out.lastPeak(), 0.4f);
    source.SetVolume(0.0f);
    Frames(1);
    EXPECT_FLOAT_EQ(out.lastPeak(), 0.0f);
    EXPECT_TRUE(source.IsPlaying());
    // A volume above the range is clamped to 1.
    source.SetVolume(7.0f);
    EXPECT_FLOAT_EQ(source.volume(), 1.0f);
}

TEST_F(AudioSources, StopNewClipAndInactiveObjectEachEndTheSound) {
    const std::vector<std::function<void()>> enders = {
        [&] { source.Stop(); },
        [&] { source.SetClip(Level(0.2f, 1.0f)); },
        [&] { object.SetActive(false); },
    };
    for (std::size_t i = 0; i < enders.size(); ++i) {
        // An ender may leave the object inactive, so each round switches it on again and does not
        // depend on the order of the cases.
        object.SetActive(true);
        source.SetClip(Level(0.5f, 1.0f));
        source.Play();
        Frames(2);
        enders[i]();
        Frames(1);
        EXPECT_FALSE(source.IsPlaying()) << "case " << i;
        EXPECT_FLOAT_EQ(source.time(), 0.0f) << "case " << i;
        EXPECT_FLOAT_EQ(out.lastPeak(), 0.0f) << "case " << i;
    }
}

TEST_F(AudioSources, OneShotsMixOverTheClipWithoutMovingItsPosition) {
    source.SetClip(Level(0.25f, 2.0f));
    source.Play();
    Frames(1);
    // The shot adds 0.5 x 0.5 = 0.25 to the clip's own 0.25, which makes a peak of 0.5.
    source.PlayOneShot(Level(0.5f, 0.2f), 0.5f);
    Frames(1);
    EXPECT_FLOAT_EQ(out.lastPeak(), 0.5f);
    EXPECT_NEAR(source.time(), 0.2f, 1e-4);
    // The shot lasts two frames of 0.1 s, so the second of these holds the clip alone.
    Frames(2);
    EXPECT_FLOAT_EQ(out.lastPeak(), 0.25f);
}

TEST_F(AudioSources, AClipOfAnotherRateIsResampledToTheOutput) {
    source.SetClip(Level(0.5f, 1.0f, 22050));
    source.Play();
    Frames(5);
    // Five frames of 0.1 s are half of the clip. Reading its samples at the output's 44100 Hz
    // without conversion would have put the position at 1 s.
    EXPECT_NEAR(source.time(), 0.5f, 1e-4);
    EXPECT_NEAR(out.lastPeak(), 0.5f, 1e-6);
}

TEST_F(AudioSources, PlayWithoutAClipDoesNothing) {
    source.Play();
    source.PlayDelayed(1.0f);
    source.PlayOneShot(nullptr);
    Frames(1);
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_FLOAT_EQ(out.lastPeak(), 0.0f);
}
