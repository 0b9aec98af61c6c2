/*
 * Opens the default playback device and feeds it through SDL's queue. The caller asks FramesFor
 * how much to mix, then passes the mix to Submit. Both first check whether the device is still
 * there; once it is lost, blocks are dropped while FramesFor goes on giving counts.
 */
#include "platform/backends/sdl/SdlAudioOutput.h"

#include "platform/backends/sdl/AlsaQuiet.h"
#include "platform/log/Log.h"

#include <string>

namespace Platform {

std::unique_ptr<SdlAudioOutput> SdlAudioOutput::Open(Log& log) {
    QuietAlsaErrors();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        log.Warning(std::string("No sound: audio couldn't be started (") + SDL_GetError() + "); the game plays silent");
        return nullptr;
    }
    SDL_AudioSpec want{};
    want.freq = SAMPLE_RATE;
    want.format = AUDIO_F32SYS;
    want.channels = CHANNELS;
    want.samples = 512;
    // No changes allowed: SDL converts to whatever the device wants.
    const SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
    if (device == 0) {
        log.Warning(std::string("No sound: no audio device (") + SDL_GetError() + "); the game plays silent");
        // Undoes the successful start above; once an object exists, its destructor does this.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    // SDL opens devices paused; without this the queue would fill and nothing would sound.
    SDL_PauseAudioDevice(device, 0);
    log.Info(std::string("Sound through ") + SDL_GetCurrentAudioDriver());
    return std::unique_ptr<SdlAudioOutput>(new SdlAudioOutput(device, log));
}

SdlAudioOutput::SdlAudioOutput(SDL_AudioDeviceID device, Log& log) : _device(device), _log(log) {}

SdlAudioOutput::~SdlAudioOutput() {
    SDL_CloseAudioDevice(_device);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// A paused device reports another status, so pausing isn't taken for a loss. The flag stays set,
// which keeps the warning to one line.
bool SdlAudioOutput::Lost() {
    if (!_lost && SDL_GetAudioDeviceStatus(_device) == SDL_AUDIO_STOPPED) {
        _lost = true;
        _log.Warning("The audio device is gone; the game plays on silent");
    }
    return _lost;
}

int SdlAudioOutput::FramesFor(double seconds) {
    // A lost device counts as holding 1764 frames, exactly the pacer's low mark. A step of 0.02 s
    // then gives its plain 882 frames, with no topping up.
    constexpr auto FRAME_BYTES = static_cast<int>(CHANNELS * sizeof(float));
    // Without a device the time passes as it would with one that keeps up.
    const int queued = Lost() ? static_cast<int>(QUEUE_LOW * SAMPLE_RATE)
                              : static_cast<int>(SDL_GetQueuedAudioSize(_device)) / FRAME_BYTES;
    return _pacer.FramesFor(seconds, queued);
}

void SdlAudioOutput::SetPaused(bool paused) {
    if (!_lost) SDL_PauseAudioDevice(_device, paused ? 1 : 0);
}

void SdlAudioOutput::Submit(std::span<const float> block) {
    if (Lost() || block.empty()) return;
    SDL_QueueAudio(_device, block.data(), static_cast<Uint32>(block.size_bytes()));
}

}  // namespace Platform
