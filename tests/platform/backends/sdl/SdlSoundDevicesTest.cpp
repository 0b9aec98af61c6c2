/*
 * Opens speakers and microphones through SDL, mostly on its dummy driver, and checks what is
 * logged, how many frames are asked for and how pausing reaches the devices. Environment variables
 * choose the driver when a device is opened, so a test that changes them puts the dummy back for
 * the tests after it. Speakers that cannot be opened come back as null, with the reason in the
 * engine's log.
 */
#include "SdlDrivers.h"
#include "platform/backends/sdl/SdlAudioOutput.h"
#include "platform/backends/sdl/SdlMicrophone.h"
#include "platform/microphone/Microphone.h"
#include "support/EngineFixture.h"

#include <gmock/gmock.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <unistd.h>

using namespace Platform;
using ::testing::ElementsAre;
using ::testing::StartsWith;

namespace {

class SoundDevices : public Testing::EngineFixture {
protected:
    static void SetUpTestSuite() { Testing::UseSdlDummyDrivers(); }
};

TEST_F(SoundDevices, SpeakersStartWithAQueueFilledToItsLowMark) {
    auto speakers = SdlAudioOutput::Open(engine.log());
    ASSERT_NE(speakers, nullptr);
    EXPECT_THAT(log.Texts(), ElementsAre("Sound through dummy"));
    // The queue is still empty, so the first request is the whole low mark and not just a sixtieth
    // of a second.
    EXPECT_EQ(speakers->FramesFor(1.0 / 60.0), std::lround(SdlAudioOutput::QUEUE_LOW * SdlAudioOutput::SAMPLE_RATE));
}

TEST_F(SoundDevices, WithoutSoundTheGamePlaysSilentAndSaysSo) {
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    auto speakers = SdlAudioOutput::Open(engine.log());
    // Restored before the checks, since a failing ASSERT leaves the test at once and would pass
    // the bad driver on to the next one.
    Testing::UseSdlDummyDrivers();
    EXPECT_EQ(speakers, nullptr);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].level, LogLevel::Warning);
    EXPECT_THAT(log.Lines()[0].text, StartsWith("No sound: audio couldn't be started ("));
}

TEST_F(SoundDevices, WithoutASoundCardTheAudioLibrarysOwnLinesStayOffTheConsole) {
    // ALSA, on a machine without a card, prints a dozen lines of its own to stderr.
    setenv("SDL_AUDIODRIVER", "alsa", 1);
    setenv("ALSA_CARD", "no-such-card", 1);
    std::FILE* caught = std::tmpfile();
    ASSERT_NE(caught, nullptr);
    // Whatever is still buffered must go to the console before the switch, or it would be counted
    // as caught.
    std::fflush(stderr);
    const int console = dup(STDERR_FILENO);
    // The swap is made on the file descriptor, so it also catches lines that a C library prints
    // itself.
    dup2(fileno(caught), STDERR_FILENO);
    auto speakers = SdlAudioOutput::Open(engine.log());
    auto microphone = std::make_unique<SdlMicrophone>(engine.log());
    // Flushed again before the console returns, so that late output still lands in the caught
    // file.
    std::fflush(stderr);
    dup2(console, STDERR_FILENO);
    close(console);
    unsetenv("ALSA_CARD");
    Testing::UseSdlDummyDrivers();
    std::rewind(caught);
    std::string printed;
    for (int c = std::fgetc(caught); c != EOF; c = std::fgetc(caught)) printed.push_back(static_cast<char>(c));
    std::fclose(caught);
    EXPECT_EQ(printed, "");
    // Some machines may open a device all the same, so the message is only expected when there are
    // no speakers. They were opened before the microphone, which puts their line first.
    if (!speakers) {
        EXPECT_THAT(log.Texts().front(), StartsWith("No sound: "));
    }
}

TEST_F(SoundDevices, TheMicrophoneRecordsFromACaptureDeviceAndRefusesAnUnknownOne) {
    auto& mic = Microphone::Of(engine).SetDevice(std::make_unique<SdlMicrophone>(engine.log()));
    ASSERT_FALSE(mic.Devices().empty());
    EXPECT_THAT(log.Texts(), ElementsAre("Microphones: " + mic.Devices().front()));
    EXPECT_FALSE(mic.Open("No such microphone", 44100));
    EXPECT_THAT(log.Texts().back(), StartsWith("Microphone 'No such microphone' couldn't be opened: "));
    const auto clip = Microphone::Of(engine).Start("", false, 1, 44100);
    ASSERT_NE(clip, nullptr);
    EXPECT_TRUE(Microphone::Of(engine).IsRecording(""));
    Microphone::Of(engine).End("");
    EXPECT_FALSE(Microphone::Of(engine).IsRecording(""));
}

TEST_F(SoundDevices, PausedSpeakersAndMicrophonesStopTheirDevicesUntilTheyGoOn) {
    auto speakers = SdlAudioOutput::Open(engine.log());
    ASSERT_NE(speakers, nullptr);
    auto& mic = Microphone::Of(engine).SetDevice(std::make_unique<SdlMicrophone>(engine.log()));
    ASSERT_NE(Microphone::Of(engine).Start("", false, 1, 44100), nullptr);
    mic.SetPaused(true);
    speakers->SetPaused(true);
    // A device opened while paused starts paused too.
    ASSERT_TRUE(mic.Open(mic.Devices().front(), 22050));
    // SDL reports an id without an open device as stopped, so a range of ids can be scanned
    // without knowing which are in use.
    for (SDL_AudioDeviceID id = 1; id < 8; ++id) EXPECT_NE(SDL_GetAudioDeviceStatus(id), SDL_AUDIO_PLAYING) << id;
    mic.SetPaused(false);
    speakers->SetPaused(false);
    int playing = 0;
    for (SDL_AudioDeviceID id = 1; id < 8; ++id) playing += SDL_GetAudioDeviceStatus(id) == SDL_AUDIO_PLAYING ? 1 : 0;
    // The speakers and one microphone: the second Open must not leave the first capture running
    // beside it.
    EXPECT_EQ(playing, 2);
}

}  // namespace
