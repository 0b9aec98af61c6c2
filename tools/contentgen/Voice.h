#pragma once

#include <cstdint>
#include <initializer_list>
#include <utility>
#include <vector>

// A source-filter model of a voice: pulses at the animal's pitch, with jitter and shimmer
// per period and noise for breath or harshness, through moving resonances of its tract.
namespace Voice {

inline constexpr int RATE = 22050;

// The same numbers on every machine: our own mapping of the engine's output to floats,
// where std:: distributions may differ between library versions.
class Random {
public:
    explicit Random(std::uint32_t seed);
    double Uniform();  // in [-1, 1)
    double Gauss();

private:
    std::uint64_t _state;
};

// A figure that moves over time: straight lines between (seconds, value) keys, held
// before the first and after the last.
class Track {
public:
    Track(double constant = 0.0);
    Track(std::initializer_list<std::pair<double, double>> keys);
    explicit Track(std::vector<std::pair<double, double>> keys);
    [[nodiscard]] double At(double t) const;
    [[nodiscard]] Track Scaled(double factor) const;
    [[nodiscard]] Track Shifted(double seconds) const;

private:
    std::vector<std::pair<double, double>> _keys;
};

struct Formant {
    Track hz;
    Track bandwidth;
};

struct Call {
    double seconds = 1.0;
    Track pitch;      // Hz of the pulses
    Track level;      // the call's envelope, 0 to 1
    Track noise = 0;  // breath or rasp beside the pulses, relative to them
    std::vector<Formant> formants;
    double jitter = 0.0;   // relative standard deviation of each period's length
    double shimmer = 0.0;  // relative standard deviation of each period's amplitude
    double tilt = 1.0;     // harmonic k of the pulses at k^-tilt: higher is softer
    Track vibratoHz = 0;
    double vibratoDepth = 0.0;  // relative
};

// The voice, RATE samples a second, peak unscaled.
std::vector<float> Synthesise(const Call& call, Random& random);

// Adds `part` into `mix` from `atSeconds` on, growing it as needed.
void MixInto(std::vector<float>& mix, const std::vector<float>& part, double atSeconds, double gain = 1.0);

// Raised-cosine fade in and out, so that no file starts or ends with a click.
void Fade(std::vector<float>& s, double inSeconds, double outSeconds);

}  // namespace Voice
