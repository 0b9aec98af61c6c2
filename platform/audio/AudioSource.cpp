/*
 * Plays one main clip and any one-shots over it by adding their samples to a block handed in for
 * mixing. Play and PlayOneShot ask for the clip to be read and register the source with the mixer;
 * MixInto then moves the positions on block by block and drops voices that have run out. Positions
 * count clip frames, with fractions, so that a clip may have another rate than the output, while
 * the delay counts output frames.
 */
#include "platform/audio/AudioSource.h"

#include "platform/audio/AudioClips.h"
#include "platform/audio/AudioMixer.h"
#include "platform/engine/Engine.h"

#include <algorithm>
#include <cmath>

namespace Platform {

void AudioSource::SetClip(std::shared_ptr<AudioClip> clip) {
    // This drops the one-shots too, not just the old clip.
    Stop();
    _clip = std::move(clip);
}

void AudioSource::Play() {
    if (!_clip) return;
    _playing = true;
    _position = 0.0;
    _delayFrames = 0;
    AudioClips::Of(engine()).Prepare(_clip);
    Register();
}

void AudioSource::PlayDelayed(float seconds) {
    if (!_clip) return;
    // Play sets the delay to 0, so it has to run before the delay is stored. Half a second at
    // 48000 Hz waits 24000 frames.
    Play();
    const double frames = std::max(0.0f, seconds) * static_cast<double>(AudioMixer::Of(engine()).sampleRate());
    _delayFrames = std::llround(frames);
}

void AudioSource::Stop() {
    _playing = false;
    _position = 0.0;
    _delayFrames = 0;
    _oneShots.clear();
}

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale) {
    if (!clip) return;
    AudioClips::Of(engine()).Prepare(clip);
    _oneShots.push_back({std::move(clip), std::clamp(volumeScale, 0.0f, 1.0f)});
    Register();
}

float AudioSource::time() const noexcept {
    if (!_clip || !_clip->loaded()) return 0.0f;
    return static_cast<float>(_position / _clip->frequency());
}

void AudioSource::SetTime(float seconds) {
    if (!_clip || !_clip->loaded()) return;
    const double frame = static_cast<double>(seconds) * _clip->frequency();
    // A time past the end lands on the last frame, 99 in a clip of 100, and does not end the play.
    _position = std::clamp(frame, 0.0, static_cast<double>(_clip->samples() - 1));
}

void AudioSource::SetVolume(float volume) noexcept { _volume = std::clamp(volume, 0.0f, 1.0f); }

void AudioSource::Register() { AudioMixer::Of(engine()).Add(*this); }

bool AudioSource::MixVoice(std::span<float> block, int channels, int sampleRate, std::size_t firstFrame,
                           const AudioClip& clip, double& position, float volume, bool loop) {
    const std::size_t frames = block.size() / static_cast<std::size_t>(channels);
    // Clip frames per output frame: a 24000 Hz clip on a 48000 Hz output moves by 0.5, and
    // position 10.5 blends frames 10 and 11 equally.
    const double step = static_cast<double>(clip.frequency()) / sampleRate;
    const int length = clip.samples();
    for (std::size_t f = firstFrame; f < frames; ++f) {
        const int at = static_cast<int>(position);
        const float frac = static_cast<float>(position - at);
        // A loop blends its last frame into its first. Otherwise `next` becomes `length`, for
        // which Sample gives 0, so the end runs out into silence.
        const int next = at + 1 < length ? at + 1 : (loop ? 0 : length);
        for (int c = 0; c < channels; ++c) {
            const float a = clip.Sample(at, c);
            const float b = clip.Sample(next, c);
            block[f * static_cast<std::size_t>(channels) + static_cast<std::size_t>(c)] +=
                (a + (b - a) * frac) * volume;
        }
        position += step;
        if (position >= length) {
            if (!loop) {
                position = 0.0;
                return false;
            }
            // Keeps the overshoot, so that a loop stays in time: 100.5 in a clip of 100 frames
            // goes on at 0.5.
            position = std::fmod(position, static_cast<double>(length));
        }
    }
    return true;
}

// A clip still being read waits at its start; one that does not read ends the play.
bool AudioSource::MixInto(std::span<float> block, int channels, int sampleRate) {
    const std::size_t frames = block.size() / static_cast<std::size_t>(channels);
    if (_playing && _clip && !_clip->loaded()) {
        _playing = _clip->state() != AudioClip::State::Unreadable;
    } else if (_playing && _clip) {
        // The wait is used up across blocks. With 700 frames left and blocks of 512, the first
        // block is skipped and the second starts at frame 188.
        const auto wait =
            static_cast<std::size_t>(std::min<std::int64_t>(_delayFrames, static_cast<std::int64_t>(frames)));
        _delayFrames -= static_cast<std::int64_t>(wait);
        if (wait < frames) _playing = MixVoice(block, channels, sampleRate, wait, *_clip, _position, _volume, _loop);
    } else {
        _playing = false;
    }
    // A one-shot still being read is kept at its start. MixVoice gives false at the end of a
    // voice, hence the negation to erase it.
    std::erase_if(_oneShots, [&](Voice& v) {
        if (!v.clip->loaded()) return v.clip->state() == AudioClip::State::Unreadable;
        return !MixVoice(block, channels, sampleRate, 0, *v.clip, v.position, _volume * v.volume, false);
    });
    // One-shots alone make this true, though IsPlaying answers for the main clip only.
    return _playing || !_oneShots.empty();
}

}  // namespace Platform
