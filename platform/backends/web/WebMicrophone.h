#pragma once

#include "platform/microphone/MicrophoneDevice.h"

namespace Platform {

class Log;

// The browser's microphone (getUserMedia), one device. Opening it asks the user the first
// time; what it captures is resampled to the capture's rate and stays in the tab's memory
// (it is never uploaded, never stored). A refusal is told once and takes the device out
// of the list, so recording is off as without a microphone.
class WebMicrophone : public MicrophoneDevice {
public:
    explicit WebMicrophone(Log& log) : _log(log) {}
    [[nodiscard]] std::vector<std::string> Devices() const override;
    bool Open(const std::string& device, int frequency) override;
    void Read(const std::string& device, double seconds, std::vector<float>& out) override;
    void Close(const std::string& device) override;
    // In the background nothing is captured (the app hears nothing there, as on the desktop).
    void SetPaused(bool paused);

    static constexpr const char* NAME = "Browser microphone";

private:
    Log& _log;
    mutable bool _refusalTold = false;
};

}  // namespace Platform
