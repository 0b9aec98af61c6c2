#pragma once

#include <string>
#include <vector>

namespace Platform {

// The device side of voice capture. A real backend hands over what the device captured
// since the last read; the null backend makes up what the elapsed time is worth.
class MicrophoneDevice {
public:
    virtual ~MicrophoneDevice() = default;
    [[nodiscard]] virtual std::vector<std::string> Devices() const = 0;
    virtual bool Open(const std::string& device, int frequency) = 0;
    // Appends the mono samples captured on an open device during the last `seconds`.
    virtual void Read(const std::string& device, double seconds, std::vector<float>& out) = 0;
    virtual void Close(const std::string& device) = 0;
};

}  // namespace Platform
