#pragma once

#include "app/AppRoad.h"
#include "app/DesktopPlayerClock.h"
#include "app/DesktopPlayerPresenter.h"
#include "app/ScriptPlayer.h"
#include "platform/backends/web/WebCanvas.h"
#include "platform/signal/Connection.h"

namespace Platform {
class Engine;
class WebAudioOutput;
class WebInput;
}  // namespace Platform

// The app in a browser tab: one frame for each of the browser's animation frames, stepped
// by the real time since the last as in a window; a hidden tab is the app in the
// background (the pause goes out, sound stops, no frame runs). The screen follows the
// canvas's shape as a window's does, and a frame that shows nothing new is not drawn.
class WebPlayer {
public:
    // With a script, it is played from the first frame, as the desktop's --script (the
    // app goes on when it is over).
    WebPlayer(Platform::Engine& engine, std::optional<Script> script);
    WebPlayer(const WebPlayer&) = delete;
    WebPlayer& operator=(const WebPlayer&) = delete;

    // Runs the frames from the browser's loop; returns at once.
    void Start();

private:
    void Frame();
    void FitScreen();

    Platform::Engine& _engine;
    Platform::WebInput& _input;
    Platform::WebAudioOutput* _speakers;
    Platform::WebCanvas _canvas;
    DesktopPlayerClock _clock;
    DesktopPlayerPresenter _presenter;
    Platform::Viewport _viewport;
    Platform::Connection _background;
    Platform::Connection _devices;
    Platform::Connection _draw;
    AppRoad _road;
    std::optional<ScriptPlayer> _script;
    bool _scriptOver = false;
};
