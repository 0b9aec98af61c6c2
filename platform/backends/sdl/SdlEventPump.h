#pragma once

#include <SDL.h>

namespace Platform {

class Engine;
class SdlInput;
class SdlWindow;

// Takes the window's pending events once a frame, before the engine steps, and hands
// them on: pointer and keys to the input device; typed and composed text, Backspace and
// Return to the text input while a field has claimed the keyboard there (SDL's text
// input is on only then, its input-method window beside the claimed rectangle); F11 to
// the window (full screen); minimising or losing focus pauses the app and coming back
// resumes it, each once; closing the window quits.
class SdlEventPump {
public:
    SdlEventPump(Engine& engine, SdlInput& input, SdlWindow& window)
        : _engine(engine), _input(input), _window(window) {}

    void Pump();
    void Handle(const SDL_Event& event);

private:
    void SetPaused(bool paused);
    void FollowKeyboardClaim();

    Engine& _engine;
    SdlInput& _input;
    SdlWindow& _window;
    bool _paused = false;
};

}  // namespace Platform
