/*
 * Pulls sound from the registered sources once a frame and passes the mixed block to the output.
 * The output decides how many frames the elapsed time is worth; sources add themselves when they
 * start and drop out when they have nothing left. Sources are held weakly, so being registered
 * does not keep one alive.
 */
#include "platform/audio/AudioMixer.h"

#include "platform/audio/AudioSource.h"
#include "platform/backends/null/NullAudioOutput.h"
#include "platform/engine/Engine.h"

#include <algorithm>

namespace Platform {

AudioMixer::AudioMixer(Engine& engine) : _engine(engine), _output(std::make_unique<NullAudioOutput>()) {
    _poll = engine.AddFramePoller([this] { Advance(_engine.time().unscaledDeltaTime); });
}

AudioMixer::~AudioMixer() = default;

AudioMixer& AudioMixer::Of(Engine& engine) { return engine.services().Get<AudioMixer>(); }

void AudioMixer::Advance(double seconds) {
    const int frames = _output->FramesFor(seconds);
    if (frames <= 0) return;
    // Sources add to what is in the block, so it has to start as silence.
    _block.assign(static_cast<std::size_t>(frames) * static_cast<std::size_t>(_output->channels()), 0.0f);
    Render(_block);
    _output->Submit(_block);
}

void AudioMixer::Render(std::span<float> block) {
    const int channels = _output->channels();
    const int rate = _output->sampleRate();
    // The list is rebuilt from the sources that still have sound; a dropped one has to come back
    // through Add.
    std::vector<std::weak_ptr<AudioSource>> still;
    for (const auto& weak : _sources) {
        auto source = weak.lock();
        if (!source || source->IsPendingDestroy()) continue;
        if (!source->gameObject().activeInHierarchy()) {
            source->Stop();
            continue;
        }
        if (source->MixInto(block, channels, rate)) still.push_back(source);
    }
    _sources = std::move(still);
    // Clamping waits until all are summed: 0.8 and 0.7 make 1.5, cut to 1.
    for (float& s : block) s = std::clamp(s, -1.0f, 1.0f);
}

void AudioMixer::Add(AudioSource& source) {
    auto self = std::static_pointer_cast<AudioSource>(source.shared_from_this());
    // A source listed twice would be mixed twice and advance at double speed.
    for (const auto& weak : _sources)
        if (weak.lock() == self) return;
    _sources.push_back(self);
}

}  // namespace Platform
