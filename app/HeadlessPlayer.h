#pragma once

#include "app/Script.h"

#include <filesystem>
#include <optional>

namespace Platform {
class Engine;
class NullInput;
}  // namespace Platform

// The app without a window: null devices (a scripted microphone that hums, so that a
// recording has a voice), a fixed frame time of FRAME seconds, from the first scene on,
// as fast as it goes except while a request runs, when the frames wait for the network.
// Its local clock starts at the wall time and runs with the frames' unscaled time.
// It plays `script` if there is one, and ends with it; with a screenshot it ends once
// the frame at `screenshotAt` is written; with neither it plays until the app quits.
// Returns the process's exit code: 1 when a step or the screenshot failed; a stop signal
// quits the app as a script's `quit` does, and gives StopSignal's code.
struct HeadlessPlay {
    std::optional<Script> script;
    std::optional<std::filesystem::path> screenshot;
    double screenshotAt = 0.0;
};

int PlayHeadless(Platform::Engine& engine, const HeadlessPlay& play);

// The devices of a headless run: null input (returned, for a script to queue events on),
// null sound out, and a scripted microphone that hums at 220 Hz.
Platform::NullInput& UseHeadlessDevices(Platform::Engine& engine);

inline constexpr float FRAME = 1.0f / 60.0f;
