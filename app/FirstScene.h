#pragma once

namespace Platform {
class Engine;
}

namespace PimAppContent {

// The first scene, from its scene file "scenes/First": the app manager with its start-up
// road and, under its object so that they survive every scene load with it, the UI root
// (dimmer, every panel, the alert popup, the access icon, the splash) and the debug
// console; beside them the loader of the game's scene, which moves on once the start-up
// has initialized the platform layer.
void BuildFirstScene(Platform::Engine& engine);

}  // namespace PimAppContent
