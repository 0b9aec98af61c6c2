#include "Calls.h"

#include "Voice.h"

#include <array>
#include <cmath>
#include <numbers>

namespace Calls {

namespace {

using GameContent::Effect;
using Voice::Call;
using Voice::Random;
using Voice::RATE;
using Voice::Track;
constexpr double TAU = 2.0 * std::numbers::pi;

// Dog: a short harsh burst; the mouth opens and closes once (F1 up and down), the pitch
// jumps up at the onset and falls; rough (jitter, shimmer, noise).
Call Bark(double peakHz, double endHz, double s) {
    Call call;
    call.seconds = s;
    call.pitch = {{0, 0.85 * peakHz}, {0.15 * s, peakHz}, {s, endHz}};
    call.level = {{0, 0}, {0.012, 1}, {0.4 * s, 0.75}, {s, 0}};
    call.noise = {{0, 1.4}, {0.3 * s, 0.6}, {s, 0.9}};
    call.formants = {{{{0, 450}, {0.3 * s, 850}, {s, 450}}, 180},
                     {{{0, 1300}, {0.3 * s, 1700}, {s, 1200}}, 250},
                     {2600, 300},
                     {3700, 400},
                     {4800, 700},
                     {6000, 1000}};
    call.jitter = 0.03;
    call.shimmer = 0.15;
    call.tilt = 0.9;
    return call;
}

// Cat: a voiced call through "m-i-a-u": lips closed (nasal, low F1), a front vowel (F2
// high), the jaw wide open (F1 highest), rounding lips (F1 and F2 down); pitch rises
// then falls.
Call Meow(double startHz, double peakHz, double endHz, double s) {
    Call call;
    call.seconds = s;
    call.pitch = {{0, startHz}, {0.45 * s, peakHz}, {0.8 * s, 0.5 * (peakHz + endHz)}, {s, endHz}};
    call.level = {{0, 0}, {0.06, 0.4}, {0.2 * s, 1}, {0.7 * s, 0.85}, {s, 0}};
    call.noise = 0.06;
    call.formants = {{{{0, 450}, {0.15 * s, 600}, {0.45 * s, 1200}, {0.7 * s, 1100}, {s, 600}}, 120},
                     {{{0, 1600}, {0.15 * s, 2700}, {0.45 * s, 2000}, {0.7 * s, 1500}, {s, 1100}}, 180},
                     {4000, 300},
                     {5200, 400}};
    call.jitter = 0.01;
    call.shimmer = 0.05;
    call.tilt = 1.2;
    return call;
}

// Bird: a whistle from the syrinx, a fast sweep; the beak and throat follow the pitch,
// so its few harmonics come out weaker.
Call Chirp(double fromHz, double midHz, double toHz, double s) {
    Call call;
    call.seconds = s;
    call.pitch = {{0, fromHz}, {0.5 * s, midHz}, {s, toHz}};
    call.level = {{0, 0}, {0.25 * s, 1}, {0.75 * s, 1}, {s, 0}};
    call.noise = 0.02;
    call.formants = {{call.pitch, 1500}};
    call.jitter = 0.002;
    call.shimmer = 0.02;
    call.tilt = 1.5;
    return call;
}

// Frog: sharp low pulses through the strong, narrow resonance of its vocal sac.
Call Croak(double startHz, double endHz, double s) {
    Call call;
    call.seconds = s;
    call.pitch = {{0, startHz}, {s, endHz}};
    call.level = {{0, 0}, {0.03, 1}, {0.8 * s, 0.9}, {s, 0}};
    call.noise = 0.05;
    call.formants = {{420, 60}, {1350, 200}};
    call.jitter = 0.02;
    call.shimmer = 0.06;
    call.tilt = 0.0;
    return call;
}

// Calls one after another, each at its start in seconds.
std::vector<float> Sequence(Random& random, std::initializer_list<std::pair<double, Call>> calls) {
    std::vector<float> out;
    for (const auto& [at, call] : calls) Voice::MixInto(out, Voice::Synthesise(call, random), at);
    return out;
}

std::vector<float> Repeat(Random& random, const Call& call, int count, double every) {
    std::vector<float> out;
    for (int i = 0; i < count; ++i) Voice::MixInto(out, Voice::Synthesise(call, random), every * i);
    return out;
}

// A struck body: decaying modes (ratio to the pitch, level, seconds to fall 60 dB),
// their pitch raised at the strike by `drop` and settling with `dropSeconds`, and the
// strike's own noise.
struct Mode {
    double ratio;
    double level;
    double t60;
};

std::vector<float> Struck(Random& random, double hz, const std::vector<Mode>& modes, double drop, double dropSeconds,
                          double noise, double seconds) {
    std::vector<float> out(static_cast<std::size_t>(seconds * RATE));
    std::vector<double> phases(modes.size(), 0.0);
    double previous = 0.0;
    for (std::size_t n = 0; n < out.size(); ++n) {
        const double t = static_cast<double>(n) / RATE;
        const double bend = 1.0 + drop * std::exp(-t / dropSeconds);
        double v = 0.0;
        for (std::size_t m = 0; m < modes.size(); ++m) {
            const double f = hz * modes[m].ratio * bend;
            if (f >= 0.45 * RATE) continue;
            phases[m] += f / RATE;
            v += modes[m].level * std::exp(-6.91 * t / modes[m].t60) * std::sin(TAU * phases[m]);
        }
        // The stick's or clapper's hit: 5 ms of noise, its lows taken off.
        const double hit = noise * std::exp(-t / 0.005) * random.Uniform();
        out[n] = static_cast<float>(v + 0.5 * (hit - previous));
        previous = hit;
    }
    Voice::Fade(out, 0.002, 0.2);
    return out;
}

// A tuned bell's partials against its strike note (hum, prime, tierce, quint, nominal,
// and above), each a slightly split pair that beats; brighter strikes wake the upper ones.
std::vector<float> Bell(Random& random, double hz, double brightness, double seconds) {
    std::vector<Mode> modes;
    const std::array<Mode, 9> partials{{{0.5, 0.6, 6.0},
                                        {1.0, 0.8, 4.5},
                                        {1.183, 0.7, 3.5},
                                        {1.506, 0.35, 2.5},
                                        {2.0, 1.0, 3.0},
                                        {2.514, 0.3, 1.5},
                                        {2.662, 0.25, 1.2},
                                        {3.011, 0.4, 1.0},
                                        {4.166, 0.25, 0.7}}};
    for (std::size_t i = 0; i < partials.size(); ++i) {
        const double level = partials[i].level * std::pow(brightness, static_cast<double>(i) / 2.0);
        modes.push_back({partials[i].ratio, level, partials[i].t60});
        modes.push_back({partials[i].ratio * 1.0015, 0.6 * level, partials[i].t60});
    }
    return Struck(random, hz, modes, 0.0, 1.0, 0.1 * brightness, seconds);
}

// A drum head: the circular membrane's modes (Bessel zeros against the lowest), a hit
// near the centre waking the round ones and off it the others; tension rises as the
// head is pushed in, so its pitch starts high and drops.
std::vector<float> Drum(Random& random, double hz, double offCentre, double seconds) {
    const double o = offCentre;
    const std::vector<Mode> modes{{1.000, 1.0, 0.55},     {1.594, 0.6 * o, 0.35}, {2.136, 0.45 * o, 0.3},
                                  {2.296, 0.35, 0.3},     {2.653, 0.3 * o, 0.25}, {2.918, 0.2 * o, 0.2},
                                  {3.156, 0.25 * o, 0.2}, {3.501, 0.15, 0.18}};
    return Struck(random, hz, modes, 0.35, 0.04, 0.5, seconds);
}

// Kettle-drum heads are tuned by the air inside to nearly harmonic modes: a clear note.
std::vector<float> Timpano(Random& random, double hz, double seconds) {
    const std::vector<Mode> modes{{1.0, 1.0, 1.2}, {1.504, 0.5, 0.9}, {1.742, 0.2, 0.6},
                                  {2.0, 0.3, 0.7}, {2.245, 0.1, 0.5}, {2.494, 0.1, 0.5}};
    return Struck(random, hz, modes, 0.04, 0.05, 0.3, seconds);
}

// The voice held on one note, steady with a little vibrato, the mouth as at `openAt`
// of the call: a singer's note.
Call Held(Call call, double openAt, double hz, double seconds) {
    for (auto& formant : call.formants) formant.hz = formant.hz.At(openAt);
    call.seconds = seconds;
    call.pitch = hz;
    call.level = {{0, 0}, {0.06, 1}, {seconds - 0.15, 0.8}, {seconds, 0}};
    call.jitter *= 0.2;
    call.shimmer *= 0.3;
    call.noise = call.noise.At(openAt) * 0.3;
    call.vibratoHz = 5.5;
    call.vibratoDepth = 0.008;
    return call;
}

}  // namespace

std::vector<float> NormalSound(Effect effect, int variant) {
    Random random(static_cast<std::uint32_t>(17 * static_cast<int>(effect) + variant));
    std::vector<float> s;
    switch (effect) {
        case Effect::Bark:
            if (variant == 0) s = Sequence(random, {{0.0, Bark(520, 300, 0.16)}, {0.26, Bark(480, 280, 0.15)}});
            if (variant == 1) s = Sequence(random, {{0.0, Bark(560, 290, 0.2)}});
            if (variant == 2)
                s = Sequence(random,
                             {{0.0, Bark(600, 360, 0.12)}, {0.19, Bark(620, 370, 0.12)}, {0.38, Bark(580, 330, 0.13)}});
            break;
        case Effect::Meow:
            if (variant == 0) s = Sequence(random, {{0.0, Meow(520, 780, 480, 0.75)}});
            if (variant == 1) s = Sequence(random, {{0.0, Meow(600, 900, 620, 0.55)}});
            if (variant == 2) s = Sequence(random, {{0.0, Meow(480, 700, 420, 0.9)}});
            break;
        case Effect::Chirp:
            if (variant == 0) s = Repeat(random, Chirp(5500, 4000, 2600, 0.07), 4, 0.12);
            if (variant == 1) s = Repeat(random, Chirp(2800, 5800, 3500, 0.1), 3, 0.16);
            if (variant == 2) s = Repeat(random, Chirp(4800, 3900, 3000, 0.04), 6, 0.07);
            break;
        case Effect::Croak:
            if (variant == 0) s = Sequence(random, {{0.0, Croak(105, 90, 0.18)}, {0.26, Croak(100, 86, 0.22)}});
            if (variant == 1) s = Sequence(random, {{0.0, Croak(95, 80, 0.45)}});
            if (variant == 2)
                s = Sequence(random,
                             {{0.0, Croak(110, 96, 0.12)}, {0.2, Croak(108, 94, 0.12)}, {0.4, Croak(104, 88, 0.16)}});
            break;
        case Effect::Ding:
            if (variant == 0) s = Bell(random, 660, 1.0, 2.2);
            if (variant == 1) s = Bell(random, 660, 0.6, 2.2);
            if (variant == 2) {
                s = Bell(random, 660, 1.0, 2.4);
                Voice::MixInto(s, Bell(random, 660, 0.8, 1.9), 0.5, 0.8);
            }
            break;
        case Effect::Drum:
            if (variant == 0) s = Drum(random, 110, 0.3, 0.6);
            if (variant == 1) s = Drum(random, 110, 1.0, 0.6);
            if (variant == 2) {
                s = Drum(random, 110, 0.6, 0.7);
                Voice::MixInto(s, Drum(random, 110, 0.3, 0.6), 0.15, 1.3);
            }
            break;
    }
    Voice::Fade(s, 0.003, 0.01);
    return s;
}

std::vector<float> OrchestraSound(const GameContent::SoundObjectSpec& creature) {
    Random random(101 + static_cast<std::uint32_t>(creature.effect));
    const double seconds = creature.orchestraSeconds;
    // Root, third and fifth in turn, the last held to the end.
    const std::array<double, 3> at{0.0, 0.3 * seconds, 0.6 * seconds};
    std::vector<float> s;
    for (std::size_t i = 0; i < at.size(); ++i) {
        const double hz = creature.chord[i];
        const double length = (i + 1 < at.size() ? at[i + 1] : seconds) - at[i] + 0.05;
        std::vector<float> note;
        switch (creature.effect) {
            case Effect::Bark: note = Voice::Synthesise(Held(Bark(hz, hz, 1.0), 0.3, hz, length), random); break;
            case Effect::Meow: note = Voice::Synthesise(Held(Meow(hz, hz, hz, 1.0), 0.45, hz, length), random); break;
            case Effect::Chirp: note = Voice::Synthesise(Held(Chirp(hz, hz, hz, 1.0), 0.0, hz, length), random); break;
            case Effect::Croak: note = Voice::Synthesise(Held(Croak(hz, hz, 1.0), 0.0, hz, length), random); break;
            case Effect::Ding: note = Bell(random, hz, 0.8, seconds - at[i]); break;
            case Effect::Drum: note = Timpano(random, hz, seconds - at[i]); break;
        }
        Voice::MixInto(s, note, at[i]);
    }
    s.resize(static_cast<std::size_t>(seconds * RATE));
    Voice::Fade(s, 0.003, 0.1);
    return s;
}

}  // namespace Calls
