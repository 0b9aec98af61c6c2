#pragma once

namespace Platform {
class Engine;
}

// The game's scene, built in code from the generated content under resources/.
namespace GameScene {

inline constexpr int BUILD_INDEX = 1;
inline constexpr const char* NAME = "Game";

// Registers the scene under `buildIndex`, for a scene loader to load.
void Register(Platform::Engine& engine, int buildIndex = BUILD_INDEX);
void Build(Platform::Engine& engine);

}  // namespace GameScene
