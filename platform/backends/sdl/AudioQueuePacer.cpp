/*
 * Converts time to frames, then corrects the number so that the queue plus the new frames stays
 * between two marks, both held in frames.
 */
#include "platform/backends/sdl/AudioQueuePacer.h"

#include <algorithm>
#include <cmath>

namespace Platform {

AudioQueuePacer::AudioQueuePacer(int sampleRate, double lowSeconds, double highSeconds)
    : _rate(sampleRate),
      _low(static_cast<int>(std::lround(lowSeconds * sampleRate))),
      _high(static_cast<int>(std::lround(highSeconds * sampleRate))) {}

int AudioQueuePacer::FramesFor(double seconds, int queuedFrames) {
    _owed += std::max(0.0, seconds) * _rate;
    auto frames = static_cast<int>(std::floor(_owed));
    _owed -= frames;
    if (queuedFrames + frames < _low) {
        // With a low mark of 1764, 1000 queued and 500 due, 764 are mixed.
        frames = _low - queuedFrames;
        _owed = 0.0;
    } else if (queuedFrames + frames > _high) {
        // A queue already past the high mark gets 0, not a negative number.
        frames = std::max(0, _high - queuedFrames);
        _owed = 0.0;
    }
    return frames;
}

}  // namespace Platform
