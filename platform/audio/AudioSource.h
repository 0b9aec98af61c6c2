#pragma once

#include "platform/audio/AudioClip.h"
#include "platform/engine/Component.h"

#include <memory>
#include <span>
#include <vector>

namespace Platform {

// Plays a clip on a scene object through the engine's mixer. A source whose object is
// inactive stops. Play positions advance in unscaled time. A file's clip not read yet is
// read when first played (AudioClips), and plays from its start once in.
class AudioSource : public Component {
public:
    [[nodiscard]] const std::shared_ptr<AudioClip>& clip() const noexcept { return _clip; }
    // A new clip stops what is playing.
    void SetClip(std::shared_ptr<AudioClip> clip);

    // From the start; nothing without a clip.
    void Play();
    // From the start once `seconds` have passed; counts as playing while it waits.
    void PlayDelayed(float seconds);
    void Stop();
    // Another clip over whatever plays, independent of clip, time and loop.
    void PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale = 1.0f);

    [[nodiscard]] bool IsPlaying() const noexcept { return _playing; }
    // Play position in seconds.
    [[nodiscard]] float time() const noexcept;
    void SetTime(float seconds);
    [[nodiscard]] float volume() const noexcept { return _volume; }
    void SetVolume(float volume) noexcept;
    [[nodiscard]] bool loop() const noexcept { return _loop; }
    void SetLoop(bool loop) noexcept { _loop = loop; }

private:
    friend class AudioMixer;
    struct Voice {
        std::shared_ptr<AudioClip> clip;
        float volume;
        double position = 0.0;
    };
    // Adds this source's sound to `block`; false once nothing is left to play.
    bool MixInto(std::span<float> block, int channels, int sampleRate);
    static bool MixVoice(std::span<float> block, int channels, int sampleRate, std::size_t firstFrame,
                         const AudioClip& clip, double& position, float volume, bool loop);
    void Register();

    std::shared_ptr<AudioClip> _clip;
    float _volume = 1.0f;
    bool _loop = false;
    bool _playing = false;
    double _position = 0.0;         // frames of the clip
    std::int64_t _delayFrames = 0;  // output frames still to wait before the start
    std::vector<Voice> _oneShots;
};

}  // namespace Platform
