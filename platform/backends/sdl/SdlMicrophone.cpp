/*
 * Records from SDL capture devices, each opened by name and kept in _open until closed. SDL fills
 * a queue per device in the background, and Read empties it into the caller's list. If audio
 * couldn't start, _started stays false: the device list is then empty and Open refuses.
 */
#include "platform/backends/sdl/SdlMicrophone.h"

#include "platform/backends/sdl/AlsaQuiet.h"
#include "platform/log/Log.h"

#include <algorithm>

namespace Platform {

SdlMicrophone::SdlMicrophone(Log& log) : _log(log) {
    QuietAlsaErrors();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        log.Warning(std::string("No microphone: audio couldn't be started (") + SDL_GetError() + "); recording is off");
        return;
    }
    // Must be set before Devices is called, which lists nothing until then.
    _started = true;
    const auto devices = Devices();
    if (devices.empty()) {
        log.Warning("No microphone found; recording is off until one is plugged in");
        return;
    }
    std::string names;
    for (const auto& name : devices) names += (names.empty() ? "" : ", ") + name;
    log.Info("Microphones: " + names);
}

SdlMicrophone::~SdlMicrophone() {
    // Devices are closed before the audio subsystem they belong to, which is given back only if it
    // was started here.
    for (const auto& [name, device] : _open) SDL_CloseAudioDevice(device);
    if (_started) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::vector<std::string> SdlMicrophone::Devices() const {
    std::vector<std::string> names;
    if (!_started) return names;
    // The 1 asks for capture devices, not playback. A negative count, SDL's answer on failure,
    // skips the loop.
    for (int i = 0, n = SDL_GetNumAudioDevices(1); i < n; ++i) {
        const char* name = SDL_GetAudioDeviceName(i, 1);
        if (name == nullptr) continue;
        const auto open = _open.find(name);
        // SDL stops an open device the moment it is unplugged; the list may lag behind.
        if (open != _open.end() && SDL_GetAudioDeviceStatus(open->second) == SDL_AUDIO_STOPPED) continue;
        names.emplace_back(name);
    }
    return names;
}

bool SdlMicrophone::Open(const std::string& device, int frequency) {
    if (!_started) return false;
    // Opening again replaces the old device. Without this, emplace would keep the old id, and the
    // new device would stay open with nothing to close it.
    Close(device);
    SDL_AudioSpec want{};
    want.freq = frequency;
    want.format = AUDIO_F32SYS;
    want.channels = 1;
    want.samples = 1024;
    // With no callback given, SDL queues the samples for Read; with no changes allowed, it
    // converts them to mono floats at the asked frequency.
    const SDL_AudioDeviceID id = SDL_OpenAudioDevice(device.c_str(), 1, &want, nullptr, 0);
    if (id == 0) {
        _log.Warning("Microphone '" + device + "' couldn't be opened: " + SDL_GetError());
        return false;
    }
    // Recording starts at once, unless the app is paused; then SetPaused starts it later.
    SDL_PauseAudioDevice(id, _paused ? 1 : 0);
    _open.emplace(device, id);
    return true;
}

void SdlMicrophone::Read(const std::string& device, double /*seconds*/, std::vector<float>& out) {
    // What the device captured since the last read, whatever the frame's time says.
    const auto open = _open.find(device);
    if (open == _open.end()) return;
    const Uint32 bytes = SDL_GetQueuedAudioSize(open->second);
    const std::size_t samples = bytes / sizeof(float);
    if (samples == 0) return;
    const std::size_t start = out.size();
    // Room is made for what is queued, then cut to what really came: 4096 bytes make 1024 samples.
    // Samples already in the list stay in front.
    out.resize(start + samples);
    const Uint32 got = SDL_DequeueAudio(open->second, out.data() + start, static_cast<Uint32>(samples * sizeof(float)));
    out.resize(start + got / sizeof(float));
}

void SdlMicrophone::SetPaused(bool paused) {
    // Remembered for devices that are opened during the pause.
    _paused = paused;
    for (const auto& [name, device] : _open) SDL_PauseAudioDevice(device, paused ? 1 : 0);
}

void SdlMicrophone::Close(const std::string& device) {
    const auto open = _open.find(device);
    // An unknown name is ignored, so Open can call this without checking.
    if (open == _open.end()) return;
    SDL_CloseAudioDevice(open->second);
    _open.erase(open);
}

}  // namespace Platform
