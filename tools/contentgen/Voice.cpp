/*
 * Synthesises voices from pulses and noise sent through a chain of resonances, and offers the
 * tools to mix and fade the results. Synthesise reads the Tracks of a Call at each sample's time
 * and draws its irregularities from the caller's Random. That generator moves on with every draw,
 * so the same seed gives the same sound only if the calls come in the same order.
 */
#include "Voice.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Voice {

namespace {

constexpr double TAU = 2.0 * std::numbers::pi;
// Harmonics stop short of half the sampling rate, so the pulses never alias.
constexpr double HIGHEST_HARMONIC_HZ = 0.45 * RATE;

// A two-pole resonance of unit gain at 0 Hz, its figures set anew each sample.
class Resonator {
public:
    // The poles have radius exp(-pi * bandwidth / RATE), below 1 for a positive bandwidth, so the
    // ringing dies away.
    float Step(double input, double hz, double bandwidth) {
        const double c = -std::exp(-TAU * bandwidth / RATE);
        const double b = 2.0 * std::exp(-std::numbers::pi * bandwidth / RATE) * std::cos(TAU * hz / RATE);
        const double y = (1.0 - b - c) * input + b * _y1 + c * _y2;
        _y2 = _y1;
        _y1 = y;
        return static_cast<float>(y);
    }

private:
    double _y1 = 0.0;
    double _y2 = 0.0;
};

// One period of the pulses: harmonics 1..count at k^-tilt, their power kept at 1/2
// whatever the count, so that the level does not jump as the pitch moves.
double Pulse(double phase, int count, double tilt) {
    const double c1 = std::cos(TAU * phase);
    double previous = 1.0;
    double current = c1;
    double sum = 0.0;
    double power = 0.0;
    for (int k = 1; k <= count; ++k) {
        const double a = std::pow(k, -tilt);
        sum += a * current;
        power += a * a;
        // cos((k+1)x) = 2 cos(x) cos(kx) - cos((k-1)x) saves a cosine per harmonic.
        const double next = 2.0 * c1 * current - previous;
        previous = current;
        current = next;
    }
    return sum / std::sqrt(power);
}

}  // namespace

Random::Random(std::uint32_t seed) : _state(0x9E3779B97F4A7C15ULL ^ seed) {}

double Random::Uniform() {
    std::uint64_t z = (_state += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    z ^= z >> 31;
    // The top 53 bits over 2^52 give 0 up to but not including 2, hence a result from -1 to just
    // below 1.
    return static_cast<double>(z >> 11) / 4503599627370496.0 - 1.0;
}

double Random::Gauss() {
    const double u = 0.5 * (Uniform() + 1.0);
    const double v = 0.5 * (Uniform() + 1.0);
    // Box-Muller; u can be 0 but never 1, so the logarithm is taken of 1 - u.
    return std::sqrt(-2.0 * std::log(1.0 - u)) * std::cos(TAU * v);
}

Track::Track(double constant) : _keys{{0.0, constant}} {}
Track::Track(std::initializer_list<std::pair<double, double>> keys) : _keys(keys) {}
Track::Track(std::vector<std::pair<double, double>> keys) : _keys(std::move(keys)) {}

// Linear between keys, held flat before the first and after the last. Needs at least one key and
// ascending times; two keys at one time make a jump. Keys {0, 0} and {0.06, 0.4} give 0.2 at 0.03.
double Track::At(double t) const {
    if (t <= _keys.front().first) return _keys.front().second;
    for (std::size_t i = 1; i < _keys.size(); ++i) {
        const auto& [t1, v1] = _keys[i];
        if (t < t1) {
            const auto& [t0, v0] = _keys[i - 1];
            return v0 + (v1 - v0) * (t - t0) / (t1 - t0);
        }
    }
    return _keys.back().second;
}

Track Track::Scaled(double factor) const {
    auto keys = _keys;
    for (auto& key : keys) key.second *= factor;
    return Track(std::move(keys));
}

Track Track::Shifted(double seconds) const {
    auto keys = _keys;
    for (auto& key : keys) key.first += seconds;
    return Track(std::move(keys));
}

std::vector<float> Synthesise(const Call& call, Random& random) {
    std::vector<float> out(static_cast<std::size_t>(call.seconds * RATE));
    std::vector<Resonator> tract(call.formants.size());
    double phase = 0.0;
    double vibrato = 0.0;
    double periodFactor = 1.0;
    double amplitudeFactor = 1.0;
    for (std::size_t n = 0; n < out.size(); ++n) {
        const double t = static_cast<double>(n) / RATE;
        vibrato += call.vibratoHz.At(t) / RATE;
        const double hz = call.pitch.At(t) * periodFactor * (1.0 + call.vibratoDepth * std::sin(TAU * vibrato));
        // Adding up the phase, instead of computing it from t, keeps the wave continuous while the
        // pitch moves.
        phase += hz / RATE;
        if (phase >= 1.0) {
            phase -= 1.0;
            // New factors are drawn only as a period ends, so each pulse keeps its shape. This one
            // multiplies the frequency: above 1 it shortens the period. The clamp keeps the
            // frequency positive.
            periodFactor = std::clamp(1.0 + call.jitter * random.Gauss(), 0.5, 1.5);
            amplitudeFactor = std::max(0.0, 1.0 + call.shimmer * random.Gauss());
        }
        // At a pitch of 0.1 * RATE, 4.5 is cut to 4 harmonics. Pulse needs at least one.
        const int harmonics = std::max(1, static_cast<int>(HIGHEST_HARMONIC_HZ / hz));
        double x = amplitudeFactor * Pulse(phase, harmonics, call.tilt) + call.noise.At(t) * random.Uniform();
        x *= call.level.At(t);
        // In series: each resonance filters the output of the one before.
        for (std::size_t f = 0; f < tract.size(); ++f)
            x = tract[f].Step(x, call.formants[f].hz.At(t), call.formants[f].bandwidth.At(t));
        out[n] = static_cast<float>(x);
    }
    return out;
}

// Grows the mix with silence as needed: a part of 0.15 s at 0.26 s in an empty mix makes 0.41 s.
// `atSeconds` must not be negative.
void MixInto(std::vector<float>& mix, const std::vector<float>& part, double atSeconds, double gain) {
    const auto at = static_cast<std::size_t>(atSeconds * RATE);
    if (mix.size() < at + part.size()) mix.resize(at + part.size(), 0.0f);
    for (std::size_t i = 0; i < part.size(); ++i) mix[at + i] += static_cast<float>(gain * part[i]);
}

// Raised-cosine ramps, 0.5 halfway, that bring the first and last samples to zero. Both durations
// must be above zero; where the ramps overlap, they multiply.
void Fade(std::vector<float>& s, double inSeconds, double outSeconds) {
    const auto ramp = [](double x) { return 0.5 - 0.5 * std::cos(std::numbers::pi * std::clamp(x, 0.0, 1.0)); };
    const auto n = s.size();
    for (std::size_t i = 0; i < n; ++i) {
        const double fromStart = static_cast<double>(i) / RATE;
        const double toEnd = static_cast<double>(n - 1 - i) / RATE;
        s[i] *= static_cast<float>(ramp(fromStart / inSeconds) * ramp(toEnd / outSeconds));
    }
}

}  // namespace Voice
