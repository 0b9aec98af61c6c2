/*
 * Produces samples for named devices by calling their signal functions. Open rewinds a device,
 * Read appends as many samples as the time is worth, and Close stops that until the next Open.
 */
#include "platform/backends/null/NullMicrophone.h"

#include <cmath>
#include <numbers>

namespace Platform {

void NullMicrophone::AddDevice(const std::string& name, SignalFn signal) {
    // The map sorts by name, so the order of adding is kept apart. A name added again keeps its
    // place but gets a new, closed device.
    if (!_devices.contains(name)) _order.push_back(name);
    _devices[name] = Device{std::move(signal)};
}

NullMicrophone::SignalFn NullMicrophone::Tone(float hz, float amplitude) {
    return [hz, amplitude](std::int64_t sample, int frequency) {
        const double t = static_cast<double>(sample) / frequency;
        return static_cast<float>(amplitude * std::sin(2.0 * std::numbers::pi * hz * t));
    };
}

std::vector<std::string> NullMicrophone::Devices() const { return _order; }

bool NullMicrophone::Open(const std::string& device, int frequency) {
    const auto it = _devices.find(device);
    if (it == _devices.end()) return false;
    it->second.open = true;
    it->second.frequency = frequency;
    // The signal starts again from sample 0, even if the device was already open.
    it->second.next = 0;
    it->second.owed = 0.0;
    return true;
}

void NullMicrophone::Read(const std::string& device, double seconds, std::vector<float>& out) {
    const auto it = _devices.find(device);
    if (it == _devices.end() || !it->second.open || !(seconds > 0.0)) return;
    Device& d = it->second;
    d.owed += seconds * d.frequency;
    // Frame deltas arrive as floats; a hair under a whole sample still counts as one.
    const auto count = static_cast<std::int64_t>(std::floor(d.owed + 1e-3));
    d.owed = std::max(0.0, d.owed - static_cast<double>(count));
    // The index runs on from one read to the next, so a tone has no jump between blocks.
    for (std::int64_t i = 0; i < count; ++i) out.push_back(d.signal(d.next++, d.frequency));
}

void NullMicrophone::Close(const std::string& device) {
    if (const auto it = _devices.find(device); it != _devices.end()) it->second.open = false;
}

}  // namespace Platform
