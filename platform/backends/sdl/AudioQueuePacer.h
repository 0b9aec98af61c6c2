#pragma once

namespace Platform {

// How many frames to mix for the time a frame took, when the mix goes into a device's
// queue: what the time is worth, corrected so that the queue stays between `lowSeconds`
// (below it the device would run dry and click) and `highSeconds` (above it a tap would
// be heard late). The frame clock and the device's clock drift apart; so do stalls.
class AudioQueuePacer {
public:
    AudioQueuePacer(int sampleRate, double lowSeconds, double highSeconds);
    [[nodiscard]] int FramesFor(double seconds, int queuedFrames);

private:
    int _rate;
    int _low;
    int _high;
    double _owed = 0.0;  // fractions of a frame carried to the next call
};

}  // namespace Platform
