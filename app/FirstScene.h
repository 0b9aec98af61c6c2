#pragma once

namespace Platform {
class Engine;
}

namespace PimAppContent {

// The first scene: the app manager and, under its object so that they survive every scene
// load with it, the UI root (dimmer, every panel, the alert popup, the access icon, the
// splash) and the debug console.
void BuildFirstScene(Platform::Engine& engine);

}  // namespace PimAppContent
