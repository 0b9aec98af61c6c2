#pragma once

#include <vector>

// Integrated loudness (K-weighted and gated, as broadcasters measure it) through libebur128.
namespace Loudness {

// Every sound of the game at the broadcasters' loudness, so that none stands out and the
// short struck ones keep their peaks below full scale.
inline constexpr double TARGET_LUFS = -23.0;

// LUFS of mono samples; a sound shorter than one 400 ms block is measured as that block.
double Integrated(const std::vector<float>& samples, int rate);
// Scales the samples to TARGET_LUFS.
void Match(std::vector<float>& samples, int rate);

}  // namespace Loudness
