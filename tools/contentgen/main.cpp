// Synthesises the game's sounds and draws its sprites and picture from the SVG sources,
// so that the content can be rebuilt from source: pim_contentgen <art folder> <resources folder>.
#include "Pictures.h"
#include "PngWriter.h"
#include "app/GameContent.h"
#include "platform/audio/AudioFile.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <numbers>
#include <random>

namespace {

using GameContent::Effect;
// Samples per second, for the synthesis and the written files alike. Frequencies must stay below
// half of it, 11025 Hz, or they fold back as wrong tones.
constexpr int RATE = 22050;
constexpr double TAU = 2.0 * std::numbers::pi;

std::vector<float> Silence(double seconds) {
    return std::vector<float>(static_cast<std::size_t>(seconds * RATE), 0.0f);
}

// Attack and release so no file starts or ends with a click.
void Envelope(std::vector<float>& s, double attack, double release) {
    const auto n = static_cast<double>(s.size());
    for (std::size_t i = 0; i < s.size(); ++i) {
        const double t = static_cast<double>(i) / RATE;
        const double left = (n - static_cast<double>(i)) / RATE;
        // The gain is the smallest of full level, the rise and the fall. With an attack of 0.005
        // s, sample 55 is at about 0.0025 s and gets half its level. Both times are divisors and
        // must be above zero.
        s[i] *= static_cast<float>(std::min({1.0, t / attack, left / release}));
    }
}

std::vector<float> NormalSound(Effect effect) {
    // The fixed seed makes the noise repeat, so rebuilding with the same library gives the same
    // sound.
    std::mt19937 random(7);
    std::uniform_real_distribution<float> noise(-1.0f, 1.0f);
    std::vector<float> s;
    double phase = 0.0;
    const auto sweep = [&](double seconds, auto hz, auto level) {
        for (std::size_t i = 0, n = static_cast<std::size_t>(seconds * RATE); i < n; ++i) {
            const double t = static_cast<double>(i) / RATE;
            // The phase is summed sample by sample, so a changing pitch bends smoothly. It also
            // runs on between sweeps, which avoids a jump in the wave where they meet.
            phase += TAU * hz(t) / RATE;
            s.push_back(static_cast<float>(level(t) * (std::sin(phase) + 0.3 * std::sin(2 * phase))));
        }
    };
    switch (effect) {
        case Effect::Bark:
            for (int bark = 0; bark < 2; ++bark) {
                // The pitch falls from 420 Hz to 420 - 900 * 0.18 = 258 Hz. The noise is part of
                // the level, so it roughens the tone and is not heard as a separate hiss.
                sweep(
                    0.18, [](double t) { return 420 - 900 * t; },
                    [&](double t) { return 0.6 * std::exp(-8 * t) + 0.1 * noise(random); });
                // Level 0 makes this a pause; the 1 Hz pitch only moves the phase on.
                sweep(
                    0.12, [](double) { return 1.0; }, [](double) { return 0.0; });
            }
            break;
        case Effect::Meow:
            // Pitch and level follow the same half sine: from 500 Hz up to 900 Hz at 0.35 s and
            // back, silent at both ends.
            sweep(
                0.7, [](double t) { return 500 + 400 * std::sin(std::numbers::pi * t / 0.7); },
                [](double t) { return 0.5 * std::sin(std::numbers::pi * t / 0.7); });
            break;
        case Effect::Chirp:
            for (int chirp = 0; chirp < 3; ++chirp) {
                // Rises from 2500 to 4300 Hz. The second harmonic that sweep adds then reaches
                // 8600 Hz, still below half the sample rate.
                sweep(
                    0.09, [](double t) { return 2500 + 20000 * t; }, [](double) { return 0.4; });
                sweep(
                    0.06, [](double) { return 1.0; }, [](double) { return 0.0; });
            }
            break;
        case Effect::Croak:
            // The level switches between 0.6 and 0.12 twelve times a second, which gives the croak
            // its pulses.
            sweep(
                0.6, [](double t) { return 110 + 15 * std::sin(TAU * 25 * t); },
                [](double t) { return 0.6 * (std::sin(TAU * 12 * t) > 0 ? 1.0 : 0.2); });
            break;
        case Effect::Ding:
            for (std::size_t i = 0, n = static_cast<std::size_t>(1.2 * RATE); i < n; ++i) {
                const double t = static_cast<double>(i) / RATE;
                double v = 0.0;
                // The partials are not whole multiples of 880 Hz, as in a struck bell, and the
                // higher ones are weaker. Together they peak below 0.4 * (1 + 0.36 + 0.19) = 0.62.
                for (double partial : {1.0, 2.76, 5.4}) v += std::sin(TAU * 880 * partial * t) / partial;
                s.push_back(static_cast<float>(0.4 * v * std::exp(-3 * t)));
            }
            break;
        case Effect::Drum:
            for (std::size_t i = 0, n = static_cast<std::size_t>(0.5 * RATE); i < n; ++i) {
                const double t = static_cast<double>(i) / RATE;
                // The tone starts near 140 Hz and settles at 60 Hz, while the noise dies away much
                // faster and leaves only the stroke at the start.
                s.push_back(
                    static_cast<float>(0.8 * std::sin(TAU * (60 + 80 * std::exp(-20 * t)) * t) * std::exp(-7 * t) +
                                       0.2 * noise(random) * std::exp(-30 * t)));
            }
            break;
    }
    Envelope(s, 0.005, 0.02);
    return s;
}

// A chord of three voices with a few harmonics each and a slow vibrato.
std::vector<float> Chord(const std::array<float, 3>& notes, double seconds, int colour) {
    // The colour picks three, four or five harmonics, as its remainder by three is 0, 1 or 2.
    auto s = Silence(seconds);
    for (std::size_t i = 0; i < s.size(); ++i) {
        const double t = static_cast<double>(i) / RATE;
        double v = 0.0;
        for (float hz : notes)
            for (int h = 1; h <= 3 + colour % 3; ++h)
                v += std::sin(TAU * hz * h * t + 0.003 * std::sin(TAU * 5 * t)) / (h * h);
        // With five harmonics a voice reaches at most about 1.46, so three voices scaled by 0.18
        // stay below 0.8 and cannot clip.
        s[i] = static_cast<float>(0.18 * v);
    }
    Envelope(s, 0.08, 0.3);
    return s;
}

// Two sung syllables: a vowel of two formants over a gliding pitch.
std::vector<float> Sample() {
    auto s = Silence(1.2);
    double phase = 0.0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const double t = static_cast<double>(i) / RATE;
        phase += TAU * (220 + 30 * std::sin(TAU * 0.8 * t)) / RATE;
        // The time within the syllable restarts every 0.6 s, so 1.2 s hold two swells that begin
        // and end in silence.
        const double syllable = std::max(0.0, std::sin(std::numbers::pi * std::fmod(t, 0.6) / 0.6));
        double v = 0.0;
        for (int h = 1; h <= 12; ++h) {
            // The weights use a fixed 220 Hz base and not the gliding pitch, so the vowel stays
            // the same. Harmonic 3, at 660 Hz, lies near the first formant and gets about 1.0;
            // harmonic 5, at 1100 Hz, gets about 0.6.
            const double f = 220.0 * h;
            const double formant =
                std::exp(-std::pow((f - 700) / 250, 2)) + 0.6 * std::exp(-std::pow((f - 1200) / 300, 2));
            v += formant * std::sin(h * phase);
        }
        s[i] = static_cast<float>(0.35 * syllable * v);
    }
    Envelope(s, 0.01, 0.05);
    return s;
}

// A soft "uh-uh": two short falling tones, the answer to a press that can't be done.
std::vector<float> Refused() {
    std::vector<float> s;
    double phase = 0.0;
    for (const double hz : {392.0, 294.0}) {
        for (std::size_t i = 0, n = static_cast<std::size_t>(0.11 * RATE); i < n; ++i) {
            const double t = static_cast<double>(i) / RATE;
            phase += TAU * hz / RATE;
            // The half sine already brings the tone to zero at both ends, so this sound needs no
            // Envelope.
            s.push_back(static_cast<float>(0.35 * std::sin(phase) * std::sin(std::numbers::pi * t / 0.11)));
        }
        // A pause of 882 samples, 0.04 s, follows both tones, which makes the whole sound about
        // 0.3 s long.
        for (int i = 0; i < RATE / 25; ++i) s.push_back(0.0f);
    }
    return s;
}

bool WriteSound(const std::filesystem::path& path, const std::vector<float>& samples) {
    // One channel, so the number of samples is also the clip's length in frames.
    auto clip = Platform::AudioClip::Create(path.stem().string(), static_cast<int>(samples.size()), 1, RATE);
    clip->SetData(samples, 0);
    std::string error;
    if (!Platform::AudioFile::Write(path, *clip, error)) {
        std::fprintf(stderr, "%s: %s\n", path.c_str(), error.c_str());
        return false;
    }
    return true;
}

}  // namespace

// Exits with 2 on wrong usage, 1 when some content could not be written and 0 when all of it was.
int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <art folder> <resources folder>\n", argv[0]);
        return 2;
    }
    const std::filesystem::path art = argv[1];
    const std::filesystem::path root = argv[2];
    std::filesystem::create_directories(root / "sounds");
    std::filesystem::create_directories(root / "sprites");
    bool ok = WriteSound(root / "sounds/sample_recording.ogg", Sample());
    // The call stands before ok, so it runs even after an earlier failure, and one run reports as
    // many problems as it can.
    ok = WriteSound(root / "sounds/refused.ogg", Refused()) && ok;
    // Counts the creatures, so changing the order of SOUND_OBJECTS also changes the timbre of
    // their chords.
    int colour = 0;
    for (const auto& creature : GameContent::SOUND_OBJECTS) {
        const std::string name(creature.name);
        ok = WriteSound(root / "sounds" / (name + "_normal.ogg"), NormalSound(creature.effect)) && ok;
        ok = WriteSound(root / "sounds" / (name + "_orchestra.ogg"),
                        Chord(creature.chord, creature.orchestraSeconds, colour++)) &&
             ok;
        ok = WriteCreature(art, root / "sprites", creature) && ok;
    }
    ok = WritePicture(art, root / "sprites") && ok;
    ok = WriteUiAtlas(art, root / "sprites") && ok;
    std::printf(ok ? "content written to %s\n" : "content incomplete in %s\n", root.c_str());
    return ok ? 0 : 1;
}
