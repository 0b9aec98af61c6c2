/*
 * Turns elapsed seconds into whole frames, carrying the fraction to the next call, and takes each
 * block by counting its frames and keeping a copy.
 */
#include "platform/backends/null/NullAudioOutput.h"

#include <algorithm>
#include <cmath>

namespace Platform {

NullAudioOutput::NullAudioOutput(int sampleRate, int channels)
    : _sampleRate(std::max(sampleRate, 1)), _channels(std::max(channels, 1)) {}

int NullAudioOutput::FramesFor(double seconds) {
    // Negated so that NaN gives 0 too and never reaches _owed.
    if (!(seconds > 0.0)) return 0;
    _owed += seconds * _sampleRate;
    // Frame deltas arrive as floats: 0.7f s at 44100 Hz is 30869.9994 frames and means 30870.
    const double whole = std::floor(_owed + 1e-3);
    // The tolerance can take more than was owed: 30869.9994 gives 30870, and the -0.0006 left
    // becomes 0.
    _owed = std::max(0.0, _owed - whole);
    return static_cast<int>(whole);
}

void NullAudioOutput::Submit(std::span<const float> block) {
    _framesPlayed += static_cast<std::int64_t>(block.size()) / _channels;
    _lastBlock.assign(block.begin(), block.end());
}

float NullAudioOutput::lastPeak() const noexcept {
    float peak = 0.0f;
    for (float s : _lastBlock) peak = std::max(peak, std::abs(s));
    return peak;
}

}  // namespace Platform
