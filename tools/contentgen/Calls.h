#pragma once

#include "app/GameContent.h"

#include <vector>

// Each creature's sounds, from a model of how its voice (or the thing) makes them.
namespace Calls {

// Takes of a normal sound, so that repeated taps do not play the identical clip.
inline constexpr int VARIANTS = static_cast<int>(GameContent::NORMAL_SOUND_TAKES.size());

// Take `variant` (0 .. VARIANTS - 1) of the creature's own sound.
std::vector<float> NormalSound(GameContent::Effect effect, int variant);
// The same voice as musical notes: its chord's notes in turn, for orchestraSeconds.
std::vector<float> OrchestraSound(const GameContent::SoundObjectSpec& creature);

}  // namespace Calls
