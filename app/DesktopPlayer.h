#pragma once

#include "app/Script.h"

#include <optional>

namespace Platform {
class Engine;
class SdlWindow;
}  // namespace Platform

// The app in a window, from its first scene on, in real time: the window's pointer, keys
// and text, its speakers and microphone (each replaced by silence or no recording, with a
// line in the log, when missing). In the background the app is suspended (see
// DesktopPlayerClock); a frame that shows nothing new is not drawn; the screen is as wide
// as the window's shape. With a script it plays the script and ends with it; otherwise it
// runs until the window closes or a stop signal comes (StopSignal). Returns the process's
// exit code.
int PlayInWindow(Platform::Engine& engine, Platform::SdlWindow& window, const std::optional<Script>& script);
