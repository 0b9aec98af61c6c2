#pragma once

#include "platform/audio/AudioClip.h"
#include "platform/microphone/MicrophoneDevice.h"
#include "platform/signal/Connection.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Platform {

class Engine;

// Voice capture into clips. Once per frame, before the behaviours, every running capture
// takes what its device recorded and writes it on into its clip; a capture that is not
// looping ends when its clip is full. The null backend, with no device, is the default.
class Microphone {
public:
    explicit Microphone(Engine& engine);
    Microphone(const Microphone&) = delete;
    Microphone& operator=(const Microphone&) = delete;
    ~Microphone();

    [[nodiscard]] static Microphone& Of(Engine& engine);

    template <class T>
    T& SetDevice(std::unique_ptr<T> device) {
        EndAll();
        T& ref = *device;
        _device = std::move(device);
        return ref;
    }

    [[nodiscard]] std::vector<std::string> devices() const { return _device->Devices(); }
    // Starts capturing on `device` ("" is the first one) into a new mono clip of
    // `lengthSec` whole seconds; none, with an error logged, when the device is unknown or
    // fails, or the length (1 to 3600 s) or the frequency (1 to 384000 Hz) is out of range.
    [[nodiscard]] std::shared_ptr<AudioClip> Start(const std::string& device, bool loop, int lengthSec, int frequency);
    void End(const std::string& device);
    [[nodiscard]] bool IsRecording(const std::string& device) const;
    // The frame of the clip the next sample goes to; 0 when not recording.
    [[nodiscard]] int GetPosition(const std::string& device) const;

    static constexpr int MAX_LENGTH_SEC = 3600;
    static constexpr int MAX_FREQUENCY = 384000;

private:
    struct Capture {
        std::shared_ptr<AudioClip> clip;
        bool loop = false;
        int position = 0;
    };
    [[nodiscard]] std::string Resolve(const std::string& device) const;
    void Poll();
    void EndAll();
    bool Refuse(const std::string& why);

    Engine& _engine;
    std::unique_ptr<MicrophoneDevice> _device;
    std::map<std::string, Capture> _captures;
    std::vector<float> _scratch;
    Connection _poll;
};

}  // namespace Platform
