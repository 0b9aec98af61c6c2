#pragma once

#include "platform/audio/AudioOutput.h"
#include "platform/backends/sdl/AudioQueuePacer.h"

#include <SDL.h>

#include <memory>

namespace Platform {

class Log;

// Sound out through the default SDL playback device: the mixed blocks are queued to it,
// paced so that the queue stays short. A device that goes away is said once in the log;
// the game plays on, silent.
class SdlAudioOutput : public AudioOutput {
public:
    // None, with a line in the log, when there is no device to play on.
    [[nodiscard]] static std::unique_ptr<SdlAudioOutput> Open(Log& log);
    SdlAudioOutput(const SdlAudioOutput&) = delete;
    SdlAudioOutput& operator=(const SdlAudioOutput&) = delete;
    ~SdlAudioOutput() override;

    [[nodiscard]] int sampleRate() const override { return SAMPLE_RATE; }
    [[nodiscard]] int channels() const override { return CHANNELS; }
    [[nodiscard]] int FramesFor(double seconds) override;
    void Submit(std::span<const float> block) override;
    // Paused, the device plays nothing and keeps what is queued for when it goes on.
    void SetPaused(bool paused);

    static constexpr int SAMPLE_RATE = 44100;
    static constexpr int CHANNELS = 2;
    static constexpr double QUEUE_LOW = 0.04;  // seconds
    static constexpr double QUEUE_HIGH = 0.12;

private:
    SdlAudioOutput(SDL_AudioDeviceID device, Log& log);
    [[nodiscard]] bool Lost();

    SDL_AudioDeviceID _device;
    Log& _log;
    AudioQueuePacer _pacer{SAMPLE_RATE, QUEUE_LOW, QUEUE_HIGH};
    bool _lost = false;
};

}  // namespace Platform
