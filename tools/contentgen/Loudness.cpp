/*
 * Measures a mono sound's loudness and brings it to the common target with one gain for the whole
 * sound, so its own dynamics stay as they were.
 */
#include "Loudness.h"

#include <ebur128.h>

#include <cmath>
#include <memory>

namespace Loudness {

double Integrated(const std::vector<float>& samples, int rate) {
    const std::unique_ptr<ebur128_state, void (*)(ebur128_state*)> state(
        ebur128_init(1, static_cast<unsigned long>(rate), EBUR128_MODE_I),
        [](ebur128_state* s) { ebur128_destroy(&s); });
    std::vector<float> padded = samples;
    padded.resize(std::max(padded.size(), static_cast<std::size_t>(rate * 2 / 5)), 0.0f);
    double lufs = -HUGE_VAL;
    if (!state || ebur128_add_frames_float(state.get(), padded.data(), padded.size()) != EBUR128_SUCCESS ||
        ebur128_loudness_global(state.get(), &lufs) != EBUR128_SUCCESS)
        return -HUGE_VAL;
    return lufs;
}

void Match(std::vector<float>& samples, int rate) {
    const double lufs = Integrated(samples, rate);
    // Silence or a failed measurement comes back as minus infinity; no finite gain could follow
    // from it.
    if (!std::isfinite(lufs)) return;
    // A sound at -29 is 6 dB short of -23 and gets 10^0.3, about 2.0.
    const auto gain = static_cast<float>(std::pow(10.0, (TARGET_LUFS - lufs) / 20.0));
    for (float& s : samples) s *= gain;
}

}  // namespace Loudness
