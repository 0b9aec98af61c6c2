/*
 * Paces the mixer by what the page still has queued and hands mixed blocks over to it. FramesFor
 * says how many frames to mix for the time passed, and Submit queues the result.
 */
#include "platform/backends/web/WebAudioOutput.h"

#include <emscripten.h>

#include <algorithm>
#include <cmath>

namespace Platform {

namespace {
// clang-format off
EM_JS(int, pim_audio_rate, (), { return PimWeb.audioRate(); });
EM_JS(double, pim_audio_queued, (), { return PimWeb.audioQueued(); });
// HEAPF32 counts in floats, so the byte address is shifted by 2.
EM_JS(void, pim_audio_submit, (const float* samples, int frames, int channels), {
    PimWeb.audioSubmit(HEAPF32.subarray(samples >> 2, (samples >> 2) + frames * channels), frames, channels);
});
EM_JS(void, pim_audio_pause, (int paused), { PimWeb.audioPause(paused !== 0); });
// clang-format on
}  // namespace

WebAudioOutput::WebAudioOutput() : _sampleRate(pim_audio_rate()) {}

// At 48000 Hz, 1/60 s asks for 800 frames. With 0.03 s queued, 480 more refill the queue to
// QUEUE_LOW; with 0.14 s queued, 960 fewer leaves less than none, so 0.
int WebAudioOutput::FramesFor(double seconds) {
    const double queued = pim_audio_queued();
    double frames = seconds * _sampleRate + _owed;
    if (queued < QUEUE_LOW) frames += (QUEUE_LOW - queued) * _sampleRate;
    if (queued > QUEUE_HIGH) frames -= (queued - QUEUE_HIGH) * _sampleRate;
    frames = std::max(0.0, frames);
    const double whole = std::floor(frames);
    // The fraction carries over to the next call, so rounding down loses no time over many frames.
    _owed = std::min(frames - whole, 1.0);
    return static_cast<int>(whole);
}

void WebAudioOutput::Submit(std::span<const float> block) {
    const auto frames = static_cast<int>(block.size() / CHANNELS);
    if (frames > 0) pim_audio_submit(block.data(), frames, CHANNELS);
}

void WebAudioOutput::SetPaused(bool paused) { pim_audio_pause(paused ? 1 : 0); }

}  // namespace Platform
