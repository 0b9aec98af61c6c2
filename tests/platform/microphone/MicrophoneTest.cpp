/*
 * Records from a scripted microphone whose samples are a function of their index, so the contents
 * of a clip can be predicted. Stepping frames is what moves a capture forward: the samples taken
 * are the time stepped times the frequency. The tests follow a capture through refusal, filling
 * up, wrapping round and losing its device.
 */
#include "platform/backends/null/NullMicrophone.h"
#include "platform/microphone/Microphone.h"
#include "support/EngineFixture.h"

#include <gmock/gmock.h>

using namespace Platform;
using ::testing::ElementsAre;

class Microphones : public Testing::EngineFixture {
protected:
    Microphone& mic = Microphone::Of(engine);
};

TEST_F(Microphones, WithoutADeviceTheListIsEmptyAndACaptureIsRefused) {
    EXPECT_TRUE(mic.devices().empty());
    // An empty name asks for whichever device there is, so its refusal names none.
    EXPECT_FALSE(mic.Start("", false, 3, 44100));
    EXPECT_FALSE(mic.Start("Headset", false, 3, 44100));
    EXPECT_THAT(log.Texts(), ElementsAre("Microphone capture refused: no capture device",
                                         "Microphone capture refused: no capture device named 'Headset'"));
}

struct Refusal {
    int lengthSec;
    int frequency;
    const char* line;
};

class MicrophoneRefusals : public Microphones, public ::testing::WithParamInterface<Refusal> {};

TEST_P(MicrophoneRefusals, OutOfRangeRequestsGiveNoClip) {
    // A working device is plugged in, so the length or frequency is the only thing left to refuse.
    mic.SetDevice(std::make_unique<NullMicrophone>()).AddDevice("Built-in", NullMicrophone::Tone(440, 0.5f));
    EXPECT_FALSE(mic.Start("Built-in", false, GetParam().lengthSec, GetParam().frequency));
    EXPECT_FALSE(mic.IsRecording("Built-in"));
    EXPECT_THAT(log.Texts(), ElementsAre(GetParam().line));
}

// 0 and 3601 are the nearest lengths outside the allowed 1 to 3600.
INSTANTIATE_TEST_SUITE_P(
    Requests, MicrophoneRefusals,
    ::testing::Values(Refusal{0, 44100, "Microphone capture refused: length must be 1 to 3600 seconds (was 0)"},
                      Refusal{-2, 44100, "Microphone capture refused: length must be 1 to 3600 seconds (was -2)"},
                      Refusal{3601, 44100, "Microphone capture refused: length must be 1 to 3600 seconds (was 3601)"},
                      Refusal{3, 0, "Microphone capture refused: frequency must be 1 to 384000 Hz (was 0)"}));

TEST_F(Microphones, AScriptedDeviceFillsTheClipAndAOneShotCaptureEndsWhenFull) {
    auto& device = mic.SetDevice(std::make_unique<NullMicrophone>());
    device.AddDevice("Built-in", NullMicrophone::Tone(440, 0.5f));
    device.AddDevice("Headset", NullMicrophone::Tone(220, 0.5f));
    EXPECT_THAT(mic.devices(), ElementsAre("Built-in", "Headset"));

    const auto clip = mic.Start(mic.devices()[0], false, 3, 8000);
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->channels(), 1);
    EXPECT_EQ(clip->frequency(), 8000);
    EXPECT_FLOAT_EQ(clip->length(), 3.0f);
    // 10 frames of 0.1 s at 8000 Hz give 8000 samples, a third of the clip.
    Frames(10, 0.1f);
    EXPECT_TRUE(mic.IsRecording("Built-in"));
    EXPECT_EQ(mic.GetPosition(""), 8000);
    // Another 16000 samples bring the total to 24000, the full 3 seconds, and the capture stops by
    // itself.
    Frames(20, 0.1f);
    EXPECT_FALSE(mic.IsRecording("Built-in"));
    const auto expected = NullMicrophone::Tone(440, 0.5f);
    // Looks at both ends of the clip, the last sample of the first second and one in the middle.
    for (int i : {0, 1, 7999, 12345, 23999})
        EXPECT_FLOAT_EQ(clip->data()[static_cast<std::size_t>(i)], expected(i, 8000)) << i;
}

TEST_F(Microphones, ALoopingCaptureWrapsAndRunsUntilEnded) {
    mic.SetDevice(std::make_unique<NullMicrophone>()).AddDevice("Built-in", [](std::int64_t i, int) {
        return static_cast<float>(i) / 10000.0f;
    });
    // The clip holds 1000 samples. 15 frames deliver 1500, so the position wraps to 500 and
    // samples 1000 to 1499 replace the first half.
    const auto clip = mic.Start("", true, 1, 1000);
    Frames(15, 0.1f);
    EXPECT_TRUE(mic.IsRecording(""));
    EXPECT_EQ(mic.GetPosition(""), 500);
    EXPECT_FLOAT_EQ(clip->data()[0], 0.1f);     // sample 1000 overwrote sample 0
    EXPECT_FLOAT_EQ(clip->data()[600], 0.06f);  // not reached again yet
    mic.End("");
    EXPECT_FALSE(mic.IsRecording(""));
    // The position goes back to 0 once the capture has ended.
    EXPECT_EQ(mic.GetPosition(""), 0);
}

TEST_F(Microphones, UnpluggingTheDeviceEndsItsCaptureAndKeepsWhatItHad) {
    auto& device = mic.SetDevice(std::make_unique<NullMicrophone>());
    device.AddDevice("Headset", [](std::int64_t, int) { return 0.5f; });
    const auto clip = mic.Start("Headset", false, 2, 1000);
    Frames(5, 0.1f);
    ASSERT_EQ(mic.GetPosition("Headset"), 500);
    device.RemoveDevice("Headset");
    // The loss is noticed on the next frame, not inside RemoveDevice.
    Frames(1, 0.1f);
    EXPECT_FALSE(mic.IsRecording("Headset"));
    EXPECT_THAT(log.Texts(), ElementsAre("Microphone 'Headset' is gone; its recording ended"));
    EXPECT_FLOAT_EQ(clip->data()[499], 0.5f);
    // Sample 500 was never recorded, so it is still silent.
    EXPECT_FLOAT_EQ(clip->data()[500], 0.0f);
    Frames(5, 0.1f);
    // Later frames do not repeat the message.
    EXPECT_EQ(log.Lines().size(), 1u);
}
