#pragma once

#include <span>

namespace Platform {

// The device side of sound out. The mixer asks it how much to mix for the time that has
// passed and hands it the mixed block; the null backend only counts, a real one queues
// the block to the speakers.
class AudioOutput {
public:
    virtual ~AudioOutput() = default;
    [[nodiscard]] virtual int sampleRate() const = 0;
    [[nodiscard]] virtual int channels() const = 0;
    // Frames to mix for `seconds` of unscaled time.
    [[nodiscard]] virtual int FramesFor(double seconds) = 0;
    // Interleaved samples in [-1, 1], FramesFor(...) frames.
    virtual void Submit(std::span<const float> block) = 0;
};

}  // namespace Platform
