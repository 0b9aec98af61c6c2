#pragma once

#include "platform/audio/AudioOutput.h"
#include "platform/signal/Connection.h"

#include <memory>
#include <span>
#include <vector>

namespace Platform {

class AudioSource;
class Engine;

// Mixes every playing audio source of an engine. Once per frame, before the behaviours,
// it mixes the unscaled time that has passed into its output, so play positions and the
// end of a sound follow real time whatever the time scale. The null output is the default.
class AudioMixer {
public:
    explicit AudioMixer(Engine& engine);
    AudioMixer(const AudioMixer&) = delete;
    AudioMixer& operator=(const AudioMixer&) = delete;
    ~AudioMixer();

    [[nodiscard]] static AudioMixer& Of(Engine& engine);

    template <class T>
    T& SetOutput(std::unique_ptr<T> output) {
        T& ref = *output;
        _output = std::move(output);
        return ref;
    }
    [[nodiscard]] AudioOutput& output() const noexcept { return *_output; }
    [[nodiscard]] int sampleRate() const noexcept { return _output->sampleRate(); }

    // Mixes `seconds` of sound into the output and advances every source by as much.
    void Advance(double seconds);
    // Mixes into interleaved frames of the output's channel count and advances the sources.
    void Render(std::span<float> block);

    void Add(AudioSource& source);

private:
    Engine& _engine;
    std::unique_ptr<AudioOutput> _output;
    std::vector<std::weak_ptr<AudioSource>> _sources;
    std::vector<float> _block;
    Connection _poll;
};

}  // namespace Platform
