#pragma once

#include <cstddef>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace Platform {

// Sound data in memory: interleaved float samples in [-1, 1]. Shared between the sources
// that play it and a microphone capture that may still be filling it.
class AudioClip {
public:
    // A silent clip of `samples` frames; none when any figure is not positive.
    [[nodiscard]] static std::shared_ptr<AudioClip> Create(std::string name, int samples, int channels, int frequency);

    AudioClip(std::string name, int samples, int channels, int frequency);

    [[nodiscard]] const std::string& name() const noexcept { return _name; }
    // Frames (samples per channel).
    [[nodiscard]] int samples() const noexcept { return _samples; }
    [[nodiscard]] int channels() const noexcept { return _channels; }
    [[nodiscard]] int frequency() const noexcept { return _frequency; }
    // Seconds.
    [[nodiscard]] float length() const noexcept {
        return static_cast<float>(_samples) / static_cast<float>(_frequency);
    }

    // Interleaved samples written from frame `offsetSamples` on, wrapping at the end.
    // False (nothing written) for an offset outside the clip or more data than it holds.
    bool SetData(std::span<const float> data, int offsetSamples);
    bool GetData(std::span<float> data, int offsetSamples) const;
    // One sample of channel `channel` (0 when the clip has fewer channels: mono plays on both).
    [[nodiscard]] float Sample(int frame, int channel) const noexcept;
    [[nodiscard]] std::span<const float> data() const noexcept { return _data; }

private:
    std::string _name;
    int _samples;
    int _channels;
    int _frequency;
    std::vector<float> _data;
};

}  // namespace Platform
