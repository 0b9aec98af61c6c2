// The generated sounds, measured as the ear would: each creature's pitch contour, the
// bell's partials, the drum's drop, the orchestra's notes, and all of them equally loud,
// unclipped and without clicks.
#include "SoundMeasures.h"
#include "app/GameContent.h"
#include "platform/audio/AudioFile.h"
#include "support/ChildProcess.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>

using namespace SoundMeasures;
using GameContent::Effect;

namespace {

// The sounds are generated once for the whole suite, and the tests only read them from the shared
// folder.
class ContentSounds : public ::testing::Test {
protected:
    // Runs the generator with the art directory and the temporary folder as arguments. Its output
    // is read to the end before its exit code is asked for, and a nonzero code fails the suite's
    // set-up.
    static void SetUpTestSuite() {
        folder = new Testing::TempDir;
        Testing::ChildProcess generator(PIM_CONTENTGEN, {PIM_ART_DIR, folder->str()});
        generator.ReadToEnd();
        ASSERT_EQ(generator.Wait(), 0);
    }
    static void TearDownTestSuite() {
        delete folder;
        folder = nullptr;
    }

    // Decodes one .ogg by its stem. On failure it records a test failure and returns a default
    // Sound, whose rate of 0 is what Takes uses to leave it out. The samples are taken as a single
    // channel.
    static Sound Read(const std::string& stem) {
        std::string error;
        const auto clip = Platform::AudioFile::Read(folder->path() / "sounds" / (stem + ".ogg"), error);
        EXPECT_TRUE(clip) << stem << ": " << error;
        if (!clip) return {};
        const auto data = clip->data();
        return {{data.begin(), data.end()}, clip->frequency()};
    }
    // The takes that could be read: a missing one has failed the test already.
    static std::vector<Sound> Takes(std::string_view creature) {
        std::vector<Sound> takes;
        for (const auto suffix : GameContent::NORMAL_SOUND_TAKES)
            if (Sound take = Read(std::string(creature) + std::string(suffix)); take.rate > 0)
                takes.push_back(std::move(take));
        return takes;
    }
    // The search result is dereferenced unchecked, so the effect must have an entry in
    // SOUND_OBJECTS.
    static const GameContent::SoundObjectSpec& Creature(Effect effect) {
        return *std::find_if(GameContent::SOUND_OBJECTS.begin(), GameContent::SOUND_OBJECTS.end(),
                             [&](const auto& c) { return c.effect == effect; });
    }

    static Testing::TempDir* folder;
};

Testing::TempDir* ContentSounds::folder = nullptr;

// How the pitch of one run must move, judged on the medians of its thirds. Falls asks for a clear
// drop, Sinks for any drop from start to end, and Sweeps looks only at the distance between the
// extremes, whatever the direction.
enum class Contour { Falls, Sinks, RisesThenFalls, Sweeps };

// How to measure one creature. loHz and hiHz bound each pitch of a normal call; the orchestra test
// takes its bounds from the chord instead and reads only the tonal flag and the window.
struct VoiceCase {
    Effect effect;
    bool tonal;  // a whistle, measured by its strongest frequency rather than its period
    double loHz;
    double hiHz;
    int window;
    Contour contour;
};

// The hop is a quarter of the window, so a 1024-sample window moves on by 256 samples and
// neighbouring frames share three quarters of their samples.
std::vector<Point> Track(const Sound& sound, const VoiceCase& c, double searchLo, double searchHi) {
    return c.tonal ? PeakTrack(sound, searchLo, searchHi, c.window, c.window / 4)
                   : Pitch(sound, searchLo, searchHi, c.window, c.window / 4);
}

// Takes a copy because it sorts by pitch. With an even count it returns the upper of the two
// middle values: of 4 points, the third lowest. No points give 0.
double Median(std::vector<Point> points) {
    std::sort(points.begin(), points.end(), [](const Point& a, const Point& b) { return a.hz < b.hz; });
    return points.empty() ? 0.0 : points[points.size() / 2].hz;
}

}  // namespace

TEST_F(ContentSounds, EachCreaturesCallHasItsPitchContour) {
    // Ranges and shapes of the real calls: a bark falls, a meow rises and falls, a chirp
    // sweeps fast between 2 and 6 kHz, a croak's pulses come slowly and sink a little.
    const VoiceCase cases[] = {
        {Effect::Bark, false, 150, 700, 512, Contour::Falls},
        {Effect::Meow, false, 400, 1000, 1024, Contour::RisesThenFalls},
        {Effect::Chirp, true, 2000, 6500, 256, Contour::Sweeps},
        {Effect::Croak, false, 70, 130, 1024, Contour::Sinks},
    };
    for (const auto& c : cases) {
        int take = 0;
        for (const Sound& sound : Takes(Creature(c.effect).name)) {
            SCOPED_TRACE(std::string(Creature(c.effect).name) + " take " + std::to_string(++take));
            // Searches wider than the accepted range, so that a wrong pitch is found and fails
            // below instead of being forced into the range. A bark accepted at 150 to 700 Hz is
            // searched from 127.5 to 1050 Hz.
            const auto points = Track(sound, c, 0.85 * c.loHz, 1.5 * c.hiHz);
            ASSERT_GE(points.size(), 3u);
            for (const Point& p : points) {
                EXPECT_GE(p.hz, c.loHz) << p.seconds;
                EXPECT_LE(p.hz, c.hiHz) << p.seconds;
            }
            // Points more than 30 ms apart belong to separate runs, so a call made of several
            // bursts has each burst's contour judged on its own.
            for (const auto& run : Runs(points, 0.03)) {
                // Fewer than three points cannot give each third a point.
                if (run.size() < 3) continue;
                // The median pitch of each third of the run: the contour without one frame's error.
                const auto third = [&](std::size_t i) {
                    // Integer division spreads the remainder: 7 points split into [0, 2), [2, 4)
                    // and [4, 7), so no point is lost or counted twice.
                    const auto from = run.begin() + static_cast<std::ptrdiff_t>(i * run.size() / 3);
                    const auto to = run.begin() + static_cast<std::ptrdiff_t>((i + 1) * run.size() / 3);
                    return Median({from, to});
                };
                const double start = third(0), middle = third(1), end = third(2);
                const auto [lowest, highest] = std::minmax_element(
                    run.begin(), run.end(), [](const Point& a, const Point& b) { return a.hz < b.hz; });
                SCOPED_TRACE("the run from " + std::to_string(run.front().seconds) + " s");
                switch (c.contour) {
                    // Compared with the higher of the first two thirds, since the pitch may still
                    // climb at the onset. With 500 Hz and then 600 Hz, the end must be below 510
                    // Hz.
                    case Contour::Falls: EXPECT_LT(end, 0.85 * std::max(start, middle)); break;
                    case Contour::Sinks: EXPECT_LT(end, start); break;
                    case Contour::RisesThenFalls:
                        EXPECT_GT(middle, 1.1 * start);
                        EXPECT_GT(middle, 1.1 * end);
                        break;
                    case Contour::Sweeps: EXPECT_GT(highest->hz - lowest->hz, 800); break;
                }
            }
        }
    }
}

TEST_F(ContentSounds, TheBellRingsLongWithInharmonicPartials) {
    for (const Sound& bell : Takes(Creature(Effect::Ding).name)) {
        double primeDb = 0.0;
        double tierceDb = 0.0;
        double octaveDb = 0.0;
        // Starts 50 ms in, past the strike itself, and takes the strongest frequency from 400 to
        // 1000 Hz as the reference for the other two partials.
        const double prime = Peak(bell, 0.05, 0.55, 400, 1000, &primeDb).hz;
        // A bell's minor third over its strike note, where a string or pipe has no partial.
        Peak(bell, 0.05, 0.55, 1.15 * prime, 1.22 * prime, &tierceDb);
        // A narrow band around twice the prime: for a prime of 500 Hz, 985 to 1015 Hz. All three
        // levels come from the same half second, which makes them comparable.
        Peak(bell, 0.05, 0.55, 1.97 * prime, 2.03 * prime, &octaveDb);
        // The third may be weaker than the stronger of the other two, but by less than 20 dB.
        EXPECT_GT(tierceDb, std::max(primeDb, octaveDb) - 20);
        EXPECT_GE(bell.seconds(), 2.0);
        // The ring around 1.5 s must have lost less than 30 dB against the opening 0.2 s.
        EXPECT_GT(Level(bell, 1.4, 1.6), Level(bell, 0.0, 0.2) - 30);
    }
}

TEST_F(ContentSounds, TheDrumsPitchDropsAfterANoisyAttack) {
    for (const Sound& drum : Takes(Creature(Effect::Drum).name)) {
        // Only 30 ms are measured, because a longer span would blend the falling pitch. Peak then
        // searches in steps of about 8 Hz, against under 2 Hz for the later 150 ms.
        const double early = Peak(drum, 0.0, 0.03, 60, 300).hz;
        const double late = Peak(drum, 0.2, 0.35, 60, 300).hz;
        EXPECT_GT(early, 1.1 * late);
        // Both spans last 20 ms on purpose: BandLevel does not divide by the length, so spans of
        // different lengths could not be compared.
        EXPECT_GT(BandLevel(drum, 0.0, 0.02, 3000, 10000), BandLevel(drum, 0.3, 0.32, 3000, 10000) + 20);
    }
}

TEST_F(ContentSounds, AnOrchestraVoiceHoldsTheNotesOfItsChord) {
    // The zero bounds and the contour are not read here. The windows are mostly longer than for
    // the calls, as held notes need finer frequency resolution more than fine timing.
    const VoiceCase cases[] = {
        {Effect::Bark, false, 0, 0, 1024, Contour::Falls}, {Effect::Meow, false, 0, 0, 1024, Contour::Falls},
        {Effect::Chirp, true, 0, 0, 1024, Contour::Falls}, {Effect::Croak, false, 0, 0, 2048, Contour::Falls},
        {Effect::Ding, true, 0, 0, 2048, Contour::Falls},  {Effect::Drum, true, 0, 0, 2048, Contour::Falls},
    };
    for (const auto& c : cases) {
        const auto& creature = Creature(c.effect);
        const Sound sound = Read(std::string(creature.name) + "_orchestra");
        ASSERT_GT(sound.rate, 0);
        EXPECT_NEAR(sound.seconds(), creature.orchestraSeconds, 0.01);
        for (std::size_t note = 0; note < creature.chord.size(); ++note) {
            SCOPED_TRACE(std::string(creature.name) + " note " + std::to_string(note));
            const double hz = creature.chord[note];
            // Notes enter every 0.3 of the orchestra length. In a 2 s sound, note 2 enters at 1.2
            // s.
            const double at = 0.3 * static_cast<double>(note) * creature.orchestraSeconds;
            Sound part = sound;
            // Skips the note's first 80 ms and stops 0.3 s after its entry, so that 2 s example is
            // measured from 1.28 to 1.5 s. The sound has to last at least 0.3 s beyond the last
            // entry.
            part.samples.assign(sound.samples.begin() + static_cast<std::ptrdiff_t>((at + 0.08) * sound.rate),
                                sound.samples.begin() + static_cast<std::ptrdiff_t>((at + 0.3) * sound.rate));
            // The 10% band on either side keeps other notes out yet leaves room to see a mistuned
            // one. For 440 Hz the search covers 396 to 484 Hz, while the median must lie within
            // 8.8 Hz.
            const auto points = Track(part, c, 0.9 * hz, 1.1 * hz);
            ASSERT_FALSE(points.empty());
            EXPECT_NEAR(Median(points), hz, 0.02 * hz);
        }
    }
}

TEST_F(ContentSounds, AllSoundsAreEquallyLoudUnclippedAndStartAndEndWithoutAClick) {
    std::map<std::string, double> loudness;
    for (const auto& entry : std::filesystem::directory_iterator(folder->path() / "sounds")) {
        const std::string stem = entry.path().stem().string();
        const Sound sound = Read(stem);
        // Also guarantees that the 8-sample edges below lie inside the sound.
        ASSERT_GT(sound.samples.size(), 64u) << stem;
        ASSERT_GT(sound.rate, 0) << stem;
        loudness[stem] = Loudness(sound);
        float peak = 0.0f;
        for (float s : sound.samples) peak = std::max(peak, std::abs(s));
        EXPECT_LT(peak, 0.9f) << stem;  // 1 dB below full scale
        // The largest magnitude in 8 samples from the given one. A single sample could sit on a
        // zero crossing and hide a jump.
        const auto edge = [&](std::size_t from) {
            float most = 0.0f;
            for (std::size_t i = from; i < from + 8; ++i) most = std::max(most, std::abs(sound.samples[i]));
            return most;
        };
        // Struck sounds rise within a few milliseconds, but never from a jump.
        EXPECT_LT(edge(0), 0.15f * peak) << stem << " starts with a click";
        // The end is held to a stricter limit than the start: with a peak of 0.8, the last samples
        // must stay below 0.04 and the first below 0.12.
        EXPECT_LT(edge(sound.samples.size() - 8), 0.05f * peak) << stem << " ends with a click";
    }
    // Without this count, an almost empty folder would pass the spread check below, as few sounds
    // have little to differ by.
    ASSERT_GE(loudness.size(), GameContent::SOUND_OBJECTS.size() * 4);
    const auto [quietest, loudest] = std::minmax_element(
        loudness.begin(), loudness.end(), [](const auto& a, const auto& b) { return a.second < b.second; });
    EXPECT_LE(loudest->second - quietest->second, 2.0) << quietest->first << " and " << loudest->first;
}

TEST_F(ContentSounds, TheTakesOfANormalSoundDiffer) {
    for (const auto& creature : GameContent::SOUND_OBJECTS) {
        const auto takes = Takes(creature.name);
        EXPECT_EQ(takes.size(), GameContent::NORMAL_SOUND_TAKES.size()) << creature.name;
        for (std::size_t a = 0; a < takes.size(); ++a)
            for (std::size_t b = a + 1; b < takes.size(); ++b) {
                // Takes may differ in length, so only the part they share is compared.
                const auto n = std::min(takes[a].samples.size(), takes[b].samples.size());
                double difference = 0.0;
                double power = 0.0;
                for (std::size_t i = 0; i < n; ++i) {
                    const double d = takes[a].samples[i] - takes[b].samples[i];
                    difference += d * d;
                    power += static_cast<double>(takes[a].samples[i]) * takes[a].samples[i];
                }
                // The squared difference must exceed a tenth of the first take's energy. Identical
                // takes give 0, and a copy merely scaled to 0.9 gives 0.01, so both fail.
                EXPECT_GT(difference, 0.1 * power) << creature.name << " takes " << a + 1 << " and " << b + 1;
            }
    }
}
