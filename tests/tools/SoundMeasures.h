#pragma once

#include <vector>

// What the ear would notice in a mono sound: its pitch over time, its strongest frequency
// in a band, its loudness and its level over time.
namespace SoundMeasures {

struct Sound {
    std::vector<float> samples;
    int rate = 0;
    [[nodiscard]] double seconds() const { return static_cast<double>(samples.size()) / rate; }
};

struct Point {
    double seconds;
    double hz;
};

// The pitch of each voiced frame (autocorrelation of `window` samples, every `hop`) between
// minHz and maxHz; frames well below the loudest or without a clear period are left out.
std::vector<Point> Pitch(const Sound& sound, double minHz, double maxHz, int window, int hop);
// The strongest frequency between loHz and hiHz of each frame that is not far below the loudest.
std::vector<Point> PeakTrack(const Sound& sound, double loHz, double hiHz, int window, int hop);
// The strongest frequency between loHz and hiHz from `from` to `to` seconds, and its level (dB).
Point Peak(const Sound& sound, double from, double to, double loHz, double hiHz, double* db = nullptr);
// Level in dB of the frequencies between loHz and hiHz from `from` to `to` seconds.
double BandLevel(const Sound& sound, double from, double to, double loHz, double hiHz);
// Integrated loudness, LUFS; a sound shorter than one 400 ms block is measured as that block.
double Loudness(const Sound& sound);
// RMS level in dB from `from` to `to` seconds.
double Level(const Sound& sound, double from, double to);
// Runs of points no more than `gap` seconds apart.
std::vector<std::vector<Point>> Runs(const std::vector<Point>& points, double gap);

}  // namespace SoundMeasures
