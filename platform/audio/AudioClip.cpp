/*
 * Holds interleaved samples with the figures that describe them. A clip built from bare figures is
 * silent but loaded at once; one built for a file has its figures and an empty buffer until Take
 * moves in the samples of another clip. SetData and GetData treat the buffer as a ring, while
 * Sample gives silence for a frame outside it.
 */
#include "platform/audio/AudioClip.h"

#include <algorithm>

namespace Platform {

std::shared_ptr<AudioClip> AudioClip::Create(std::string name, int samples, int channels, int frequency) {
    if (samples <= 0 || channels <= 0 || frequency <= 0) return nullptr;
    return std::make_shared<AudioClip>(std::move(name), samples, channels, frequency);
}

// The size of _data is worked out from _samples and _channels, so those must stay declared before
// it in the class.
AudioClip::AudioClip(std::string name, int samples, int channels, int frequency)
    : _name(std::move(name)),
      _samples(std::max(samples, 1)),
      _channels(std::max(channels, 1)),
      _frequency(std::max(frequency, 1)),
      _data(static_cast<std::size_t>(_samples) * static_cast<std::size_t>(_channels), 0.0f) {}

AudioClip::AudioClip(std::string name, Figures figures, std::filesystem::path file)
    : _state(State::Unread),
      _file(std::move(file)),
      _name(std::move(name)),
      _samples(std::max(figures.samples, 1)),
      _channels(std::max(figures.channels, 1)),
      _frequency(std::max(figures.frequency, 1)) {}

// Figures move together with the samples because Sample relies on the buffer holding exactly
// samples times channels values. Name and file stay this clip's own.
void AudioClip::Take(AudioClip&& read) noexcept {
    _samples = read._samples;
    _channels = read._channels;
    _frequency = read._frequency;
    _data = std::move(read._data);
    _state = State::Loaded;
}

bool AudioClip::SetData(std::span<const float> data, int offsetSamples) {
    if (offsetSamples < 0 || offsetSamples >= _samples || data.size() > _data.size()) return false;
    std::size_t at = static_cast<std::size_t>(offsetSamples) * static_cast<std::size_t>(_channels);
    for (float value : data) {
        _data[at] = value;
        // In a stereo clip of 4 frames, 3 frames written from frame 2 fill indices 4 to 7, then 0
        // and 1.
        if (++at == _data.size()) at = 0;
    }
    return true;
}

bool AudioClip::GetData(std::span<float> data, int offsetSamples) const {
    if (offsetSamples < 0 || offsetSamples >= _samples || data.size() > _data.size()) return false;
    std::size_t at = static_cast<std::size_t>(offsetSamples) * static_cast<std::size_t>(_channels);
    for (float& value : data) {
        value = _data[at];
        if (++at == _data.size()) at = 0;
    }
    return true;
}

float AudioClip::Sample(int frame, int channel) const noexcept {
    if (frame < 0 || frame >= _samples || _state != State::Loaded) return 0.0f;
    const int source = _channels == 1 ? 0 : channel;
    if (source >= _channels) return 0.0f;
    return _data[static_cast<std::size_t>(frame) * static_cast<std::size_t>(_channels) +
                 static_cast<std::size_t>(source)];
}

}  // namespace Platform
