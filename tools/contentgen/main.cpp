// Synthesises the game's sounds and draws its sprites and picture from the SVG sources,
// so that the content can be rebuilt from source: pim_contentgen <art folder> <resources folder>.
#include "Calls.h"
#include "Loudness.h"
#include "Pictures.h"
#include "PngWriter.h"
#include "Voice.h"
#include "app/GameContent.h"
#include "platform/audio/AudioFile.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <numbers>

namespace {

using Voice::RATE;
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
        // The lowest of the three ramps wins, so in a clip shorter than attack plus release they
        // simply cross. With a release of 0.05 s the last sample is scaled by 1/1102.5, close to
        // zero.
        s[i] *= static_cast<float>(std::min({1.0, t / attack, left / release}));
    }
}

// Two sung syllables: a vowel of two formants over a gliding pitch.
std::vector<float> Sample() {
    auto s = Silence(1.2);
    double phase = 0.0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const double t = static_cast<double>(i) / RATE;
        // Adding up one step per sample keeps the wave unbroken while the pitch glides between 190
        // and 250 Hz.
        phase += TAU * (220 + 30 * std::sin(TAU * 0.8 * t)) / RATE;
        // A half sine that starts over every 0.6 s, so 1.2 s holds two syllables: 0 at t = 0, 1 at
        // 0.3, back to 0 at 0.6. The max drops tiny negatives from rounding.
        const double syllable = std::max(0.0, std::sin(std::numbers::pi * std::fmod(t, 0.6) / 0.6));
        double v = 0.0;
        for (int h = 1; h <= 12; ++h) {
            // Weights come from multiples of a fixed 220 Hz, not the gliding pitch, so the vowel's
            // colour holds still: harmonic 3, at 660 Hz, gets about 1.0, and harmonic 12 nearly
            // nothing.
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
        // 0.11 s is 2425.5 samples, cut to 2425. The half-sine window brings each tone up from
        // zero and back, so the jump in pitch falls where the sound is silent.
        for (std::size_t i = 0, n = static_cast<std::size_t>(0.11 * RATE); i < n; ++i) {
            const double t = static_cast<double>(i) / RATE;
            phase += TAU * hz / RATE;
            s.push_back(static_cast<float>(0.35 * std::sin(phase) * std::sin(std::numbers::pi * t / 0.11)));
        }
        // 882 zeros, 40 ms, follow each tone, the last one too.
        for (int i = 0; i < RATE / 25; ++i) s.push_back(0.0f);
    }
    return s;
}

// Works on its own copy of the samples. Match runs before the clip is created, so the clip takes
// its length and data from the matched samples. A failed write is reported and returned, leaving
// the caller free to go on.
bool WriteSound(const std::filesystem::path& path, std::vector<float> samples) {
    Loudness::Match(samples, RATE);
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
    // The call stands left of && so that it runs even after an earlier failure; with ok first, one
    // bad file would skip all the later ones.
    ok = WriteSound(root / "sounds/refused.ogg", Refused()) && ok;
    for (const auto& creature : GameContent::SOUND_OBJECTS) {
        const std::string name(creature.name);
        // The variant also picks the file name's suffix, so NORMAL_SOUND_TAKES needs at least
        // VARIANTS entries.
        for (int variant = 0; variant < Calls::VARIANTS; ++variant)
            ok =
                WriteSound(root / "sounds" /
                               (name + std::string(GameContent::NORMAL_SOUND_TAKES[static_cast<std::size_t>(variant)]) +
                                ".ogg"),
                           Calls::NormalSound(creature.effect, variant)) &&
                ok;
        ok = WriteSound(root / "sounds" / (name + "_orchestra.ogg"), Calls::OrchestraSound(creature)) && ok;
        ok = WriteCreature(art, root / "sprites", creature) && ok;
    }
    ok = WritePicture(art, root / "sprites") && ok;
    ok = WriteUiAtlas(art, root / "sprites") && ok;
    std::printf(ok ? "content written to %s\n" : "content incomplete in %s\n", root.c_str());
    return ok ? 0 : 1;
}
