/*
 * Keeps running captures in a map keyed by resolved device name, each writing into a clip shared
 * with the caller. Start checks its arguments, opens the device and registers the capture; the
 * frame poller then moves samples from device to clip. End closes the device and drops the
 * capture, while the clip lives on with whoever holds it. An empty name is resolved against the
 * device list on each call, so it can mean another device once the list changes.
 */
#include "platform/microphone/Microphone.h"

#include "platform/backends/null/NullMicrophone.h"
#include "platform/engine/Engine.h"

#include <algorithm>

namespace Platform {

Microphone::Microphone(Engine& engine) : _engine(engine), _device(std::make_unique<NullMicrophone>()) {
    // The poller holds `this`, so the object must stay at one address while it is connected.
    _poll = engine.AddFramePoller([this] { Poll(); });
}

// Runs before the members are destroyed, so _device still exists to close what is open.
Microphone::~Microphone() { EndAll(); }

Microphone& Microphone::Of(Engine& engine) { return engine.services().Get<Microphone>(); }

std::string Microphone::Resolve(const std::string& device) const {
    if (!device.empty()) return device;
    const auto list = _device->Devices();
    return list.empty() ? std::string() : list.front();
}

bool Microphone::Refuse(const std::string& why) {
    _engine.log().Error("Microphone capture refused: " + why);
    return false;
}

std::shared_ptr<AudioClip> Microphone::Start(const std::string& device, bool loop, int lengthSec, int frequency) {
    if (lengthSec < 1 || lengthSec > MAX_LENGTH_SEC) {
        Refuse("length must be 1 to " + std::to_string(MAX_LENGTH_SEC) + " seconds (was " + std::to_string(lengthSec) +
               ")");
        return nullptr;
    }
    if (frequency < 1 || frequency > MAX_FREQUENCY) {
        Refuse("frequency must be 1 to " + std::to_string(MAX_FREQUENCY) + " Hz (was " + std::to_string(frequency) +
               ")");
        return nullptr;
    }
    const std::string name = Resolve(device);
    const auto list = _device->Devices();
    if (name.empty() || std::find(list.begin(), list.end(), name) == list.end()) {
        Refuse(device.empty() ? "no capture device" : "no capture device named '" + device + "'");
        return nullptr;
    }
    // An earlier capture on the same device is closed before the device is opened again. Calls
    // refused above leave it running; a failed Open below has already ended it.
    End(name);
    if (!_device->Open(name, frequency)) {
        Refuse("device '" + name + "' couldn't be opened");
        return nullptr;
    }
    // The largest product allowed, 3600 * 384000 = 1,382,400,000, still fits a 32-bit int.
    auto clip = AudioClip::Create("Microphone", lengthSec * frequency, 1, frequency);
    _captures[name] = Capture{clip, loop, 0};
    return clip;
}

void Microphone::End(const std::string& device) {
    const auto it = _captures.find(Resolve(device));
    if (it == _captures.end()) return;
    // Close comes first because it->first is a reference into the entry that erase destroys.
    _device->Close(it->first);
    _captures.erase(it);
}

void Microphone::EndAll() {
    for (const auto& [name, capture] : _captures) _device->Close(name);
    _captures.clear();
}

bool Microphone::IsRecording(const std::string& device) const { return _captures.contains(Resolve(device)); }

int Microphone::GetPosition(const std::string& device) const {
    const auto it = _captures.find(Resolve(device));
    return it == _captures.end() ? 0 : it->second.position;
}

void Microphone::Poll() {
    if (_captures.empty()) return;
    const double seconds = _engine.time().unscaledDeltaTime;
    const auto present = _device->Devices();
    // Names are gathered here and ended after the loop, since End erases from the map being
    // iterated. Captures whose device has gone are gathered too.
    std::vector<std::string> full;
    for (auto& [name, capture] : _captures) {
        if (std::find(present.begin(), present.end(), name) == present.end()) {
            _engine.log().Warning("Microphone '" + name + "' is gone; its recording ended");
            full.push_back(name);
            continue;
        }
        _scratch.clear();
        _device->Read(name, seconds, _scratch);
        const int length = capture.clip->samples();
        std::span<const float> data(_scratch);
        // One read can cross the end of the clip. With 100 frames, position 90 and 25 new samples,
        // 10 go in at 90 and the position returns to 0; a looping capture then writes the other 15
        // from the start, while one that doesn't loop drops them and ends. Because the position
        // wraps on reaching the length, there is room on each pass and the loop moves on.
        while (!data.empty()) {
            const auto room = static_cast<std::size_t>(length - capture.position);
            const auto part = data.first(std::min(room, data.size()));
            capture.clip->SetData(part, capture.position);
            capture.position += static_cast<int>(part.size());
            data = data.subspan(part.size());
            if (capture.position < length) continue;
            capture.position = 0;
            if (!capture.loop) {
                full.push_back(name);
                break;
            }
        }
    }
    for (const auto& name : full) End(name);
}

}  // namespace Platform
