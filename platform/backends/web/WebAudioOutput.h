#pragma once

#include "platform/audio/AudioOutput.h"

namespace Platform {

// The speakers through Web Audio: each mixed block is scheduled right after the last
// one, 40 to 120 ms ahead of what plays, as the desktop keeps its queue. Browsers start
// sound only after a tap on the page; until then the blocks are dropped and time runs on.
class WebAudioOutput : public AudioOutput {
public:
    WebAudioOutput();
    [[nodiscard]] int sampleRate() const override { return _sampleRate; }
    [[nodiscard]] int channels() const override { return CHANNELS; }
    [[nodiscard]] int FramesFor(double seconds) override;
    void Submit(std::span<const float> block) override;
    void SetPaused(bool paused);

    static constexpr int CHANNELS = 2;
    static constexpr double QUEUE_LOW = 0.04;
    static constexpr double QUEUE_HIGH = 0.12;

private:
    int _sampleRate;
    double _owed = 0.0;  // frames' fractions not yet mixed
};

}  // namespace Platform
