#pragma once

#include <SDL.h>

#include <functional>
#include <utility>

namespace Platform {

class Engine;
class SdlInput;
class SdlWindow;

// Takes the window's pending events once a frame, before the engine steps, and hands
// them on: pointer and keys to the input device; typed and composed text, Backspace and
// Return to the text input while a field has claimed the keyboard there (SDL's text
// input is on only then, its input-method window beside the claimed rectangle); F11 to
// the window (full screen); minimising, hiding or losing focus puts the app in the
// background and coming back brings it back, each told once to `onBackground` (by
// default the engine's pause notification); closing the window quits.
class SdlEventPump {
public:
    using BackgroundFn = std::function<void(bool background)>;

    SdlEventPump(Engine& engine, SdlInput& input, SdlWindow& window, BackgroundFn onBackground = {});

    void Pump();
    // Sleeps until an event comes, at most `milliseconds`, then pumps.
    void Wait(int milliseconds);
    void Handle(const SDL_Event& event);

    // Whether the window lost its picture (uncovered, resized) since the last call.
    [[nodiscard]] bool TakeRedraw() noexcept { return std::exchange(_redraw, false); }

private:
    void SetBackground(bool background);
    void FollowKeyboardClaim();

    Engine& _engine;
    SdlInput& _input;
    SdlWindow& _window;
    BackgroundFn _onBackground;
    bool _background = false;
    bool _redraw = true;
};

}  // namespace Platform
