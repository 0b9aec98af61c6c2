#pragma once

#include "platform/microphone/MicrophoneDevice.h"

#include <cstdint>
#include <functional>
#include <map>

namespace Platform {

// Voice capture without hardware: no device at all, or scripted devices whose signal is
// a function of the sample index, so a test knows exactly what was captured.
class NullMicrophone : public MicrophoneDevice {
public:
    using SignalFn = std::function<float(std::int64_t sample, int frequency)>;

    void AddDevice(const std::string& name, SignalFn signal);
    // A sine of `hz` at `amplitude`.
    [[nodiscard]] static SignalFn Tone(float hz, float amplitude);

    [[nodiscard]] std::vector<std::string> Devices() const override;
    bool Open(const std::string& device, int frequency) override;
    void Read(const std::string& device, double seconds, std::vector<float>& out) override;
    void Close(const std::string& device) override;

private:
    struct Device {
        SignalFn signal;
        bool open = false;
        int frequency = 0;
        std::int64_t next = 0;
        double owed = 0.0;
    };
    std::vector<std::string> _order;
    std::map<std::string, Device> _devices;
};

}  // namespace Platform
