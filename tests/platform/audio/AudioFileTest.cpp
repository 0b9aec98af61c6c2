/*
 * Writes generated sounds to disk and reads them back, checking that format, length and samples
 * survive and that failures carry a usable message. A generated sine is the common source: it goes
 * through Write, then through Read for a direct path or Load for a resource name. Direct calls
 * report through an error string, while Load reports to the log. Each test works in its own
 * temporary directory, so files must be written there before they are read.
 */
#include "platform/audio/AudioFile.h"
#include "platform/storage/Resources.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

#include <gmock/gmock.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <numbers>

using namespace Platform;

namespace {

// One 440 Hz sine at amplitude 0.4, the same in every channel. The length in frames is cut to a
// whole number: 1.5 s at 44100 gives 66150 frames, and stereo data holds two values for each.
std::shared_ptr<AudioClip> Chord(int channels, int frequency, float seconds) {
    auto clip = AudioClip::Create("chord", static_cast<int>(seconds * frequency), channels, frequency);
    std::vector<float> data(static_cast<std::size_t>(clip->samples() * channels));
    for (std::size_t i = 0; i < data.size(); ++i) {
        const double t = static_cast<double>(i / static_cast<std::size_t>(channels)) / frequency;
        data[i] = static_cast<float>(0.4 * std::sin(2 * std::numbers::pi * 440 * t));
    }
    clip->SetData(data, 0);
    return clip;
}

}  // namespace

struct FileCase {
    const char* file;
    int channels;
    int frequency;
    // The largest difference allowed for any single sample. A 16-bit step is 1/32768, about
    // 0.00003, so 1e-4 leaves room for about three steps; 0.05 is an eighth of the sine's peak.
    float tolerance;  // Vorbis is lossy; 16-bit PCM is near exact
};

class AudioFileRoundTrip : public ::testing::TestWithParam<FileCase> {};

TEST_P(AudioFileRoundTrip, KeepsLengthRateChannelsAndSound) {
    Testing::TempDir dir;
    const auto& c = GetParam();
    const auto written = Chord(c.channels, c.frequency, 1.5f);
    std::string error;
    ASSERT_TRUE(AudioFile::Write(dir.path() / c.file, *written, error)) << error;
    const auto read = AudioFile::Read(dir.path() / c.file, error);
    ASSERT_TRUE(read) << error;
    // The name comes from the file, not from the clip that was written, which was called "chord".
    EXPECT_EQ(read->name(), "voice");
    EXPECT_EQ(read->channels(), c.channels);
    EXPECT_EQ(read->frequency(), c.frequency);
    EXPECT_EQ(read->samples(), written->samples());
    EXPECT_FLOAT_EQ(read->length(), 1.5f);
    float worst = 0.0f;
    // Keeps the worst sample rather than an average, so one bad click can't hide among many good
    // values.
    for (std::size_t i = 0; i < written->data().size(); ++i)
        worst = std::max(worst, std::abs(written->data()[i] - read->data()[i]));
    EXPECT_LT(worst, c.tolerance);
}

INSTANTIATE_TEST_SUITE_P(Formats, AudioFileRoundTrip,
                         ::testing::Values(FileCase{"voice.wav", 1, 44100, 1e-4f},
                                           FileCase{"voice.flac", 2, 22050, 1e-4f},
                                           FileCase{"voice.ogg", 1, 44100, 0.05f}));

TEST(AudioFile, ResourcesLoadByNameWithoutExtensionAndFailuresAreLoggedErrors) {
    Testing::TempDir dir;
    std::filesystem::create_directories(dir.path() / "sounds");
    std::string error;
    ASSERT_TRUE(AudioFile::Write(dir.path() / "sounds/bell.flac", *Chord(1, 44100, 0.5f), error));
    // The stream is a temporary and closes at the end of this statement, so the file is complete
    // when Load opens it.
    std::ofstream(dir.path() / "sounds/broken.wav") << "RIFF but not really";
    Resources resources(dir.path());
    Log log;
    Testing::LogCapture lines(log);

    const auto bell = AudioFile::Load(resources, "sounds/bell", log);
    ASSERT_TRUE(bell);
    EXPECT_FLOAT_EQ(bell->length(), 0.5f);
    EXPECT_FALSE(AudioFile::Load(resources, "sounds/missing", log));
    EXPECT_FALSE(AudioFile::Load(resources, "../etc/passwd", log));
    EXPECT_FALSE(AudioFile::Load(resources, "sounds/broken", log));
    // Three failures give three lines, so the successful load of the bell must have logged
    // nothing. Stopping here on a mismatch also protects the indexing below.
    ASSERT_EQ(lines.Lines().size(), 3u);
    EXPECT_EQ(lines.Texts()[0], "Audio clip 'sounds/missing' couldn't be loaded: no such sound resource");
    EXPECT_EQ(lines.Texts()[1], "Audio clip '../etc/passwd' couldn't be loaded: no such sound resource");
    // Only the start is fixed, as the rest is the reason given for the broken contents.
    EXPECT_THAT(lines.Texts()[2], ::testing::StartsWith("Audio clip 'sounds/broken' couldn't be loaded: "));
    EXPECT_EQ(lines.Lines()[2].level, LogLevel::Error);
}

// The game's sounds are rebuilt from source: the same clip must give the same file, so
// that a rebuild changes only what changed.
TEST(AudioFile, EveryFormatWritesTheSameClipAsTheSameBytes) {
    Testing::TempDir dir;
    const auto clip = Chord(2, 22050, 0.7f);
    for (const char* ext : {".ogg", ".flac", ".wav"}) {
        std::string error;
        ASSERT_TRUE(AudioFile::Write(dir.path() / (std::string("first") + ext), *clip, error)) << error;
        ASSERT_TRUE(AudioFile::Write(dir.path() / (std::string("second") + ext), *clip, error)) << error;
        // Reads a whole file in binary mode, so that no byte is translated before the comparison.
        const auto bytes = [&](const char* name) {
            std::ifstream in(dir.path() / (name + std::string(ext)), std::ios::binary);
            return std::string(std::istreambuf_iterator<char>(in), {});
        };
        // Two files that couldn't be opened would both read as empty and compare equal, so
        // emptiness is ruled out first.
        EXPECT_FALSE(bytes("first").empty()) << ext;
        // Comparing inside EXPECT_TRUE keeps the raw sound bytes out of a failure message.
        EXPECT_TRUE(bytes("first") == bytes("second")) << ext;
    }
}

// The extension alone decides the format, and the message quotes it with its dot.
TEST(AudioFile, UnknownExtensionIsRefused) {
    Testing::TempDir dir;
    std::string error;
    EXPECT_FALSE(AudioFile::Write(dir.path() / "voice.mp9", *Chord(1, 8000, 0.1f), error));
    EXPECT_EQ(error, "unknown sound file extension '.mp9'");
}
