#pragma once

namespace Platform {
class Engine;
}

// The game's scene, from its scene file "scenes/Game" with the sound objects of
// GameContent and the generated content under resources/.
namespace GameScene {

inline constexpr int BUILD_INDEX = 1;
inline constexpr const char* NAME = "Game";

// Registers the scene under `buildIndex`, for a scene loader to load.
void Register(Platform::Engine& engine, int buildIndex = BUILD_INDEX);
void Build(Platform::Engine& engine);

}  // namespace GameScene
