#pragma once

#include "app/GameContent.h"
#include "platform/json/JsonValue.h"

// Each creature's reaction to a tap, as the game's scene file takes it: its body's
// anticipation, action and settle (squash and stretch towards its feet, a lift, or a swing
// from the bell's bow) with its limbs (app/CreatureParts.h) carried along and moving of
// their own. Key times are fractions of the creature's own clip, so the reaction fills
// exactly the time a tap keeps it active, and it begins and ends in the rest pose.
namespace CreatureMotion {

// The clip for its Animation's "clip" field, placed at (x, y) on its parent.
[[nodiscard]] Platform::Json::Value Reaction(const GameContent::SoundObjectSpec& creature, float x, float y);
// The rest pose, for its "Default" state.
[[nodiscard]] Platform::Json::Value Rest(const GameContent::SoundObjectSpec& creature, float x, float y);
// Its limbs, as the child objects of "Parts" that the clips name.
[[nodiscard]] Platform::Json::Value Limbs(const GameContent::SoundObjectSpec& creature);
// Where its sound comes out, from its centre, and which way its particles leave.
[[nodiscard]] Platform::Json::Value VoiceAt(const GameContent::SoundObjectSpec& creature);
[[nodiscard]] float VoiceDegrees(const GameContent::SoundObjectSpec& creature);

}  // namespace CreatureMotion
