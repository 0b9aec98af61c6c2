#pragma once

namespace Platform {
class Engine;
}

// The first scene of the headless main job: the app manager with the UI root and the
// console, played until the splash has finished (or 30 s, should it never finish).
// Returns whether the splash finished.
bool PlaySplash(Platform::Engine& engine);
