#pragma once

#include "platform/microphone/MicrophoneDevice.h"

#include <SDL.h>

#include <map>
#include <string>
#include <vector>

namespace Platform {

class Log;

// Voice capture through SDL's capture devices, in mono floats at the rate asked for
// (SDL converts from what the device does). A device that is unplugged leaves the list
// at once, also while it is open, so that its capture ends.
class SdlMicrophone : public MicrophoneDevice {
public:
    explicit SdlMicrophone(Log& log);
    SdlMicrophone(const SdlMicrophone&) = delete;
    SdlMicrophone& operator=(const SdlMicrophone&) = delete;
    ~SdlMicrophone() override;

    [[nodiscard]] std::vector<std::string> Devices() const override;
    bool Open(const std::string& device, int frequency) override;
    void Read(const std::string& device, double seconds, std::vector<float>& out) override;
    void Close(const std::string& device) override;
    // Paused, the open devices capture nothing; what they had is read when they go on.
    void SetPaused(bool paused);

private:
    Log& _log;
    bool _started = false;
    bool _paused = false;
    std::map<std::string, SDL_AudioDeviceID> _open;
};

}  // namespace Platform
