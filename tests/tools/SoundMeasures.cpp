/*
 * Measures mono sounds for the sound tests. Pitch and PeakTrack cut a sound into overlapping
 * frames, drop the quiet ones and give one frequency per remaining frame, by autocorrelation or by
 * spectral search; Runs then groups such points by time. Peak and BandLevel evaluate single DFT
 * frequencies directly over a span in seconds, so they are not tied to a transform size. Their
 * levels grow with the span's length and compare only between equal spans. Loudness is left to
 * libebur128.
 */
#include "SoundMeasures.h"

#include <ebur128.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <memory>
#include <numbers>

namespace SoundMeasures {

namespace {

constexpr double TAU = 2.0 * std::numbers::pi;
// Frames this far below the loudest frame are not measured: their figures are noise.
constexpr double QUIET_DB = 20.0;

// Divides by the full count even where the sound ends earlier, so missing samples weigh as
// silence. A count of 0 gives 0.
double Rms(const Sound& sound, std::size_t start, std::size_t count) {
    double sum = 0.0;
    for (std::size_t i = start; i < start + count && i < sound.samples.size(); ++i)
        sum += static_cast<double>(sound.samples[i]) * sound.samples[i];
    return std::sqrt(sum / static_cast<double>(std::max<std::size_t>(count, 1)));
}

// The floor keeps silence finite, at -240 dB.
double Db(double value) { return 20.0 * std::log10(std::max(value, 1e-12)); }

// Frames loud enough to measure, by their first sample.
std::vector<std::size_t> LoudFrames(const Sound& sound, int window, int hop) {
    // Two passes, because the threshold depends on the loudest frame, known only at the end. Only
    // whole frames count, so a sound shorter than the window gives none.
    std::vector<std::pair<std::size_t, double>> frames;
    double loudest = 0.0;
    for (std::size_t start = 0; start + static_cast<std::size_t>(window) <= sound.samples.size();
         start += static_cast<std::size_t>(hop)) {
        frames.emplace_back(start, Rms(sound, start, static_cast<std::size_t>(window)));
        loudest = std::max(loudest, frames.back().second);
    }
    std::vector<std::size_t> loud;
    for (const auto& [start, rms] : frames)
        if (Db(rms) > Db(loudest) - QUIET_DB) loud.push_back(start);
    return loud;
}

// |DFT|^2 of the Hann-windowed samples [start, start + count) at `hz`.
double Power(const Sound& sound, std::size_t start, std::size_t count, double hz) {
    // Multiplying by this fixed rotation for each sample saves a sine and a cosine per step.
    const std::complex<double> step = std::polar(1.0, -TAU * hz / sound.rate);
    std::complex<double> turn = 1.0;
    std::complex<double> sum = 0.0;
    for (std::size_t i = 0; i < count; ++i) {
        // The Hann window fades both ends to limit leakage, which would otherwise let a strong
        // partial raise the figures of distant frequencies.
        const double w = 0.5 - 0.5 * std::cos(TAU * static_cast<double>(i) / static_cast<double>(count));
        sum += w * static_cast<double>(sound.samples[start + i]) * turn;
        turn *= step;
    }
    return std::norm(sum);
}

// Converts seconds to a first sample and a count, clipped to the sound. A span that is reversed or
// lies past the end gets a count of 0, so Power reads nothing.
std::pair<std::size_t, std::size_t> Span(const Sound& sound, double from, double to) {
    const auto start = static_cast<std::size_t>(std::max(0.0, from) * sound.rate);
    const auto end = std::min(sound.samples.size(), static_cast<std::size_t>(to * sound.rate));
    return {start, end > start ? end - start : 0};
}

}  // namespace

std::vector<Point> Pitch(const Sound& sound, double minHz, double maxHz, int window, int hop) {
    std::vector<Point> points;
    // Lags are periods in samples, so the highest pitch gives the shortest lag: at 44100 Hz, 1050
    // Hz gives 42. The minimum of 2 keeps the neighbour at lag - 1 above lag 0, where any sound
    // matches itself.
    const auto shortest = std::max<std::size_t>(2, static_cast<std::size_t>(sound.rate / maxHz));
    const auto longest = static_cast<std::size_t>(sound.rate / minHz);
    for (const std::size_t start : LoudFrames(sound, window, hop)) {
        const float* x = sound.samples.data() + start;
        const auto n = static_cast<std::size_t>(window);
        // Reaches one lag past the longest, since the peak test reads both neighbours. Lags as
        // long as the window stay 0.
        std::vector<double> r(longest + 2, 0.0);
        for (std::size_t lag = shortest - 1; lag <= longest + 1 && lag < n; ++lag) {
            double xy = 0.0, xx = 0.0, yy = 0.0;
            for (std::size_t i = 0; i + lag < n; ++i) {
                xy += static_cast<double>(x[i]) * x[i + lag];
                xx += static_cast<double>(x[i]) * x[i];
                yy += static_cast<double>(x[i + lag]) * x[i + lag];
            }
            // Dividing by the energy of both stretches makes 1 a perfect repeat at any volume, so
            // the fixed thresholds below suit loud and soft frames alike.
            r[lag] = xy / std::sqrt(std::max(xx * yy, 1e-30));
        }
        const double best = *std::max_element(r.begin() + static_cast<std::ptrdiff_t>(shortest),
                                              r.begin() + static_cast<std::ptrdiff_t>(longest + 1));
        // No lag repeats clearly enough: the frame counts as unvoiced and leaves a gap in the
        // track.
        if (best < 0.45) continue;
        // The shortest period nearly as clear as the clearest: its multiples are as clear.
        for (std::size_t lag = shortest; lag <= longest; ++lag) {
            if (r[lag] < 0.9 * best || r[lag] < r[lag - 1] || r[lag] < r[lag + 1]) continue;
            // Fits a parabola through the peak and its neighbours to find a period between whole
            // samples. Values 0.80, 0.90 and 0.84 give a bend of -0.16 and an offset of 0.125, so
            // lag 100 becomes 100.125.
            const double bend = r[lag - 1] - 2.0 * r[lag] + r[lag + 1];
            const double offset = bend < 0.0 ? 0.5 * (r[lag - 1] - r[lag + 1]) / bend : 0.0;
            points.push_back({(static_cast<double>(start) + window / 2.0) / sound.rate,
                              sound.rate / (static_cast<double>(lag) + offset)});
            break;
        }
    }
    return points;
}

std::vector<Point> PeakTrack(const Sound& sound, double loHz, double hiHz, int window, int hop) {
    std::vector<Point> points;
    // Each frame's resolution follows from its window: 256 samples at 44100 Hz are searched in
    // steps of about 43 Hz.
    for (const std::size_t start : LoudFrames(sound, window, hop)) {
        const double from = static_cast<double>(start) / sound.rate;
        points.push_back({from + window / 2.0 / sound.rate,
                          Peak(sound, from, from + static_cast<double>(window) / sound.rate, loHz, hiHz).hz});
    }
    return points;
}

Point Peak(const Sound& sound, double from, double to, double loHz, double hiHz, double* db) {
    const auto [start, count] = Span(sound, from, to);
    // A quarter of the DFT bin width, fine enough not to step over a peak. Half a second gives
    // steps of 0.5 Hz at any rate.
    const double step = 0.25 * sound.rate / static_cast<double>(std::max<std::size_t>(count, 1));
    Point best{0.5 * (from + to), loHz};
    // Below any real power, so the first frequency is taken even in silence; an empty span then
    // yields loHz at -300 dB.
    double bestPower = -1.0;
    for (double hz = loHz; hz <= hiHz; hz += step) {
        const double p = Power(sound, start, count, hz);
        if (p > bestPower) {
            bestPower = p;
            best.hz = hz;
        }
    }
    if (db) *db = 10.0 * std::log10(std::max(bestPower, 1e-30));
    return best;
}

double BandLevel(const Sound& sound, double from, double to, double loHz, double hiHz) {
    const auto [start, count] = Span(sound, from, to);
    // Whole bins suffice here, as the powers are summed rather than searched for a maximum.
    const double step = static_cast<double>(sound.rate) / static_cast<double>(std::max<std::size_t>(count, 1));
    double sum = 0.0;
    for (double hz = loHz; hz <= hiHz; hz += step) sum += Power(sound, start, count, hz);
    return 10.0 * std::log10(std::max(sum, 1e-30));
}

double Loudness(const Sound& sound) {
    const std::unique_ptr<ebur128_state, void (*)(ebur128_state*)> state(
        ebur128_init(1, static_cast<unsigned long>(sound.rate), EBUR128_MODE_I),
        [](ebur128_state* s) { ebur128_destroy(&s); });
    std::vector<float> padded = sound.samples;
    // Integrated loudness is computed from 400 ms blocks, and a sound without one whole block
    // would give no figure. At 44100 Hz the minimum is 17640 samples.
    padded.resize(std::max(padded.size(), static_cast<std::size_t>(sound.rate * 2 / 5)), 0.0f);
    double lufs = -HUGE_VAL;
    ebur128_add_frames_float(state.get(), padded.data(), padded.size());
    ebur128_loudness_global(state.get(), &lufs);
    return lufs;
}

double Level(const Sound& sound, double from, double to) {
    const auto [start, count] = Span(sound, from, to);
    return Db(Rms(sound, start, count));
}

std::vector<std::vector<Point>> Runs(const std::vector<Point>& points, double gap) {
    std::vector<std::vector<Point>> runs;
    for (const Point& p : points) {
        // The gap is measured from the last point of the current run, so the points must come in
        // time order. With a gap of 0.03, times 0.00, 0.02 and 0.08 form two runs.
        if (runs.empty() || p.seconds - runs.back().back().seconds > gap) runs.emplace_back();
        runs.back().push_back(p);
    }
    return runs;
}

}  // namespace SoundMeasures
