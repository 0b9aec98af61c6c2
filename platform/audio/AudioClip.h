#pragma once

#include <cstddef>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace Platform {

// Sound data in memory: interleaved float samples in [-1, 1]. Shared between the sources
// that play it and a microphone capture that may still be filling it. A sound file's clip
// (AudioClips) tells its figures at once and holds its samples once read.
class AudioClip {
public:
    enum class State { Loaded, Unread, Reading, Unreadable };
    struct Figures {
        int samples;
        int channels;
        int frequency;
    };

    // A silent clip of `samples` frames; none when any figure is not positive.
    [[nodiscard]] static std::shared_ptr<AudioClip> Create(std::string name, int samples, int channels, int frequency);

    AudioClip(std::string name, int samples, int channels, int frequency);
    // A file's clip, its samples not read yet.
    AudioClip(std::string name, Figures figures, std::filesystem::path file);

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

    [[nodiscard]] State state() const noexcept { return _state; }
    [[nodiscard]] bool loaded() const noexcept { return _state == State::Loaded; }
    // The sound file a clip of AudioClips reads; empty for others.
    [[nodiscard]] const std::filesystem::path& file() const noexcept { return _file; }

private:
    friend class AudioClips;
    // Takes the samples and figures of the file's clip as read.
    void Take(AudioClip&& read) noexcept;

    State _state = State::Loaded;
    std::filesystem::path _file;
    std::string _name;
    int _samples;
    int _channels;
    int _frequency;
    std::vector<float> _data;
};

}  // namespace Platform
