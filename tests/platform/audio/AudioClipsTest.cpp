// The engine's sound files: one clip a file, whatever names it, its figures known at
// once and its samples read on a worker when first played, the play starting once in.
#include "platform/audio/AudioClips.h"
#include "platform/audio/AudioFile.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/backends/null/NullAudioOutput.h"
#include "platform/engine/Engine.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

#include <gmock/gmock.h>

#include <cmath>
#include <fstream>
#include <numbers>

using namespace Platform;

namespace {

// A 330 Hz sine at amplitude 0.5. Samples are interleaved, and the integer division gives every
// channel of a frame the same time: in stereo, samples 6 and 7 both belong to frame 3.
std::shared_ptr<AudioClip> Tone(int channels, int frequency, float seconds) {
    auto clip = AudioClip::Create("tone", static_cast<int>(seconds * frequency), channels, frequency);
    std::vector<float> data(static_cast<std::size_t>(clip->samples() * channels));
    for (std::size_t i = 0; i < data.size(); ++i) {
        const double t = static_cast<double>(i / static_cast<std::size_t>(channels)) / frequency;
        data[i] = static_cast<float>(0.5 * std::sin(2 * std::numbers::pi * 330 * t));
    }
    clip->SetData(data, 0);
    return clip;
}

class AudioClipsTest : public ::testing::TestWithParam<const char*> {
protected:
    // Declared before the engine, so the engine is destroyed first while the directory object
    // still exists.
    Testing::TempDir dir;
    std::unique_ptr<Engine> engine;
    // Borrowed: the output is handed over to the mixer in Start, and this stays null until then.
    NullAudioOutput* speakers = nullptr;

    // Kept apart from construction so that a test can put its sound files in place before the
    // engine exists.
    void Start() {
        engine = std::make_unique<Engine>(EngineConfig{dir.path() / "data", dir.path()});
        speakers = &AudioMixer::Of(*engine).SetOutput(std::make_unique<NullAudioOutput>());
    }
    // A failed ASSERT here leaves only this helper, not the calling test, which carries on with
    // the failure recorded.
    void Write(const std::string& file, const AudioClip& clip) {
        std::filesystem::create_directories(dir.path() / "sounds");
        std::string error;
        ASSERT_TRUE(AudioFile::Write(dir.path() / "sounds" / file, clip, error)) << error;
    }
    AudioSource& Source() { return engine->CreateObject("speaker").AddComponent<AudioSource>(); }
};

}  // namespace

// The parameter is the file extension, while the clip is asked for without one. The order matters:
// figures are checked while the state is still Unread, then Play starts the read.
TEST_P(AudioClipsTest, AFileIsOneClipItsFiguresAtOnceItsSamplesWhenFirstPlayed) {
    Write(std::string("voice.") + GetParam(), *Tone(2, 22050, 0.75f));
    Start();
    std::string error;
    const auto clip = AudioClips::Of(*engine).Get("sounds/voice", error);
    ASSERT_TRUE(clip) << error;
    // Asking again must give the same clip object, not an equal copy.
    EXPECT_EQ(AudioClips::Of(*engine).Get("sounds/voice", error), clip);
    // A separate, direct decode serves as the reference. Comparing with the tone itself would fail
    // for Ogg, whose samples change in encoding.
    const auto read = AudioFile::Read(dir.path() / "sounds" / (std::string("voice.") + GetParam()), error);
    ASSERT_TRUE(read) << error;
    EXPECT_EQ(clip->state(), AudioClip::State::Unread);
    EXPECT_EQ(clip->name(), "voice");
    EXPECT_EQ(clip->samples(), read->samples());
    EXPECT_EQ(clip->channels(), read->channels());
    EXPECT_EQ(clip->frequency(), read->frequency());
    EXPECT_NEAR(clip->length(), 0.75f, 1e-4f);

    engine->Step(0.1f);
    EXPECT_EQ(clip->state(), AudioClip::State::Unread);  // frames pass, nothing played it
    AudioSource& source = Source();
    source.SetClip(clip);
    source.Play();
    EXPECT_TRUE(source.IsPlaying());
    // The read runs on a worker, so the samples are only checked after Finish; without it the
    // result would depend on timing.
    AudioClips::Of(*engine).Finish();
    ASSERT_TRUE(clip->loaded());
    EXPECT_EQ(source.time(), 0.0f);  // the play waited at the start
    EXPECT_EQ(std::vector<float>(clip->data().begin(), clip->data().end()),
              std::vector<float>(read->data().begin(), read->data().end()));
    // 0.05 s covers 16.5 cycles of the 330 Hz tone, so its full swing falls within the mixed block
    // and the peak must clear 0.1.
    engine->Step(0.05f);
    EXPECT_GT(speakers->lastPeak(), 0.1f);
    EXPECT_TRUE(source.IsPlaying());
}

INSTANTIATE_TEST_SUITE_P(Formats, AudioClipsTest, ::testing::Values("ogg", "wav", "flac"));

TEST(AudioClips, AFileThatDoesNotDecodeIsLoggedAtItsFirstPlayAndItsPlayEnds) {
    Testing::TempDir dir;
    std::filesystem::create_directories(dir.path() / "sounds");
    std::string error;
    ASSERT_TRUE(AudioFile::Write(dir.path() / "sounds/torn.wav", *Tone(1, 8000, 1.0f), error));
    Engine engine(EngineConfig{dir.path() / "data", dir.path()});
    Testing::LogCapture lines(engine.log());
    auto& source = engine.CreateObject("speaker").AddComponent<AudioSource>();
    // Get succeeds here because the file is still whole and only its figures are needed. It has to
    // come before the file is overwritten.
    source.SetClip(AudioClips::Of(engine).Get("sounds/torn", error));
    ASSERT_TRUE(source.clip()) << error;
    // Spoilt after its figures were read.
    std::ofstream(dir.path() / "sounds/torn.wav") << "RIFF but not really";
    source.Play();
    AudioClips::Of(engine).Finish();
    engine.Step(0.1f);
    EXPECT_EQ(source.clip()->state(), AudioClip::State::Unreadable);
    EXPECT_FALSE(source.IsPlaying());
    // Exactly one error for one failed play; the ASSERT also guards the index on the next line.
    ASSERT_EQ(lines.Errors().size(), 1u);
    EXPECT_THAT(lines.Errors()[0], ::testing::HasSubstr("torn.wav' couldn't be loaded: "));
}

// Unlike a file spoilt later, one that is broken from the start is turned down by Get itself,
// since its figures can't be read. A path leading out of the resource folder gives no clip either.
TEST(AudioClips, NamesOfNoSoundOrOfABrokenFileGiveNone) {
    Testing::TempDir dir;
    std::filesystem::create_directories(dir.path() / "sounds");
    std::ofstream(dir.path() / "sounds/fake.ogg") << "OggS but not really";
    Engine engine(EngineConfig{dir.path() / "data", dir.path()});
    std::string error;
    EXPECT_FALSE(AudioClips::Of(engine).Get("sounds/missing", error));
    EXPECT_EQ(error, "no such sound resource");
    EXPECT_FALSE(AudioClips::Of(engine).Get("../etc/passwd", error));
    EXPECT_FALSE(AudioClips::Of(engine).Get("sounds/fake", error));
    EXPECT_EQ(error, "not an Ogg Vorbis file");
}
