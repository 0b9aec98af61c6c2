#pragma once

namespace Platform {
class Engine;
}

// A scripted minute of play of the game's scene, for the headless main job: taps in
// every mode, scrolling, a language switch, a recording on the scripted microphone and
// its playback. Returns the process exit code.
int PlayMinute(Platform::Engine& engine);
