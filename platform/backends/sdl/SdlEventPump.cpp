/*
 * Drains SDL's event queue and shares the events out among the engine, the text input, the window
 * and the input device. Handle deals with one event: window, text and full-screen events end
 * there, while the rest, key presses included, go on to the input device. Once the queue is empty,
 * FollowKeyboardClaim brings SDL's text input into line with whether a field claims the keyboard.
 * Background changes pass through SetBackground, which reports changes alone, and window changes
 * leave a redraw mark for the caller to take.
 */
#include "platform/backends/sdl/SdlEventPump.h"

#include "platform/backends/sdl/SdlInput.h"
#include "platform/backends/sdl/SdlWindow.h"
#include "platform/engine/Engine.h"
#include "platform/input/Screen.h"
#include "platform/input/TextInput.h"

#include <cmath>

namespace Platform {

namespace {

Vector2 ScreenSize(Engine& engine) {
    const Screen& screen = Screen::Of(engine);
    return {static_cast<float>(screen.width()), static_cast<float>(screen.height())};
}

}  // namespace

SdlEventPump::SdlEventPump(Engine& engine, SdlInput& input, SdlWindow& window, BackgroundFn onBackground)
    : _engine(engine), _input(input), _window(window), _onBackground(std::move(onBackground)) {
    // The default handler holds this pump's address, so the pump must stay where it was
    // constructed for as long as the handler is used.
    if (!_onBackground) _onBackground = [this](bool background) { _engine.SetAppPaused(background); };
}

// Minimising a window can bring several of these events, such as minimised and focus lost; the
// comparison lets just the first through. The state is stored before the callback, so a nested
// call already sees the new value.
void SdlEventPump::SetBackground(bool background) {
    if (background == _background) return;
    _background = background;
    _onBackground(background);
}

void SdlEventPump::Pump() {
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) Handle(event);
    FollowKeyboardClaim();
}

void SdlEventPump::Wait(int milliseconds) {
    SDL_Event event;
    // The event that ends the wait has left the queue, so it is handled here before Pump takes the
    // others. After a timeout `event` holds nothing to handle, but Pump still follows the keyboard
    // claim.
    if (SDL_WaitEventTimeout(&event, milliseconds) != 0) Handle(event);
    Pump();
}

void SdlEventPump::Handle(const SDL_Event& event) {
    auto& text = TextInput::Of(_engine);
    switch (event.type) {
        case SDL_QUIT: _engine.Quit(); return;
        case SDL_WINDOWEVENT:
            switch (event.window.event) {
                case SDL_WINDOWEVENT_MINIMIZED:
                case SDL_WINDOWEVENT_HIDDEN:
                case SDL_WINDOWEVENT_FOCUS_LOST: SetBackground(true); return;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_SHOWN:
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    SetBackground(false);
                    _redraw = true;
                    return;
                case SDL_WINDOWEVENT_EXPOSED:
                case SDL_WINDOWEVENT_SIZE_CHANGED: _redraw = true; return;
                case SDL_WINDOWEVENT_CLOSE: _engine.Quit(); return;
                default: return;
            }
        case SDL_TEXTINPUT:
            // Committed text replaces what was being composed, so the composition is emptied
            // before the text is typed.
            text.SetComposition({});
            text.Type(event.text.text);
            return;
        case SDL_TEXTEDITING: text.SetComposition(event.edit.text); return;
        case SDL_KEYDOWN:
            // Without the repeat check, holding F11 would keep switching back and forth.
            if (event.key.keysym.sym == SDLK_F11 && event.key.repeat == 0) {
                _window.ToggleFullscreen();
                return;
            }
            // Held down, Backspace goes on deleting: repeats count here.
            if (SDL_IsTextInputActive() == SDL_TRUE) {
                if (event.key.keysym.sym == SDLK_BACKSPACE) text.Key(EditKey::Backspace);
                if (event.key.keysym.sym == SDLK_RETURN || event.key.keysym.sym == SDLK_KP_ENTER)
                    text.Key(EditKey::Return);
                if (event.key.keysym.sym == SDLK_TAB)
                    text.Key((event.key.keysym.mod & KMOD_SHIFT) != 0 ? EditKey::BackTab : EditKey::Tab);
            }
            // The editing keys are not used up by the field: the first press of Backspace or
            // Return also reaches the input device, which drops the repeats.
            break;
        default: break;
    }
    // The viewport is asked for anew with each event, so a pointer event that follows a resize in
    // the same batch is mapped with the window as it is then.
    _input.Handle(event, _window.ViewportFor(ScreenSize(_engine)), _window.pixelsPerPoint());
}

void SdlEventPump::FollowKeyboardClaim() {
    auto& text = TextInput::Of(_engine);
    // When the claim ends, a half-composed text is dropped along with SDL's text input. The check
    // on SDL's state keeps this from being repeated at every pump.
    if (!text.IsKeyboardClaimed()) {
        if (SDL_IsTextInputActive() == SDL_TRUE) {
            SDL_StopTextInput();
            text.SetComposition({});
        }
        return;
    }
    if (SDL_IsTextInputActive() == SDL_FALSE) SDL_StartTextInput();
    // The input method's window goes just below the field, in window points.
    if (const auto& rect = text.keyboardRect()) {
        const Viewport viewport = _window.ViewportFor(ScreenSize(_engine));
        const Vector2 perPoint = _window.pixelsPerPoint();
        // Screen y runs upwards and pixel y downwards, so min.x with max.y is the top left corner
        // in pixels. With 2 pixels per point, corners at (200, 100) and (600, 160) give a
        // rectangle at (100, 50), 200 wide and 30 high.
        const Vector2 a = viewport.ToPixels({rect->min.x, rect->max.y});
        const Vector2 b = viewport.ToPixels({rect->max.x, rect->min.y});
        SDL_Rect points{static_cast<int>(std::lround(a.x / perPoint.x)),
                        static_cast<int>(std::lround(a.y / perPoint.y)),
                        static_cast<int>(std::lround((b.x - a.x) / perPoint.x)),
                        static_cast<int>(std::lround((b.y - a.y) / perPoint.y))};
        SDL_SetTextInputRect(&points);
    }
}

}  // namespace Platform
