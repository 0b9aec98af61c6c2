#pragma once

#include "platform/audio/AudioOutput.h"

#include <cstdint>
#include <vector>

namespace Platform {

// Sound out without a device: consumes exactly the frames that the elapsed time is worth
// and keeps the last block, so a test can hear what would have played.
class NullAudioOutput : public AudioOutput {
public:
    explicit NullAudioOutput(int sampleRate = 44100, int channels = 2);

    [[nodiscard]] int sampleRate() const override { return _sampleRate; }
    [[nodiscard]] int channels() const override { return _channels; }
    [[nodiscard]] int FramesFor(double seconds) override;
    void Submit(std::span<const float> block) override;

    [[nodiscard]] std::int64_t framesPlayed() const noexcept { return _framesPlayed; }
    [[nodiscard]] const std::vector<float>& lastBlock() const noexcept { return _lastBlock; }
    // Largest absolute sample of the last block: 0 is silence.
    [[nodiscard]] float lastPeak() const noexcept;

private:
    int _sampleRate;
    int _channels;
    double _owed = 0.0;  // fractions of a frame carried to the next call
    std::int64_t _framesPlayed = 0;
    std::vector<float> _lastBlock;
};

}  // namespace Platform
