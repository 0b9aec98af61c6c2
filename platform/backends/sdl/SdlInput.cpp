/*
 * Translates SDL's events into the engine's input events and holds them until the engine polls.
 * Handle picks the translation by event type, maps pointer positions through the viewport into
 * screen coordinates and queues the result. Touches get small finger numbers from FingerOf,
 * remembered in a map from finger down to finger up. Poll hands over the queue in order of arrival
 * and empties it.
 */
#include "platform/backends/sdl/SdlInput.h"

#include <algorithm>

namespace Platform {

// Keys without a counterpart give nullopt, and Handle then queues nothing. The keypad's Enter and
// digits become the same codes as the main ones, so the engine cannot tell them apart.
std::optional<KeyCode> SdlInput::KeyOf(SDL_Keycode key) {
    switch (key) {
        case SDLK_LEFT: return KeyCode::LeftArrow;
        case SDLK_RIGHT: return KeyCode::RightArrow;
        case SDLK_UP: return KeyCode::UpArrow;
        case SDLK_DOWN: return KeyCode::DownArrow;
        case SDLK_SPACE: return KeyCode::Space;
        case SDLK_RETURN:
        case SDLK_KP_ENTER: return KeyCode::Return;
        case SDLK_ESCAPE: return KeyCode::Escape;
        case SDLK_BACKSPACE: return KeyCode::Backspace;
        default: break;
    }
    // The offset from SDLK_0 is added to Digit0, which needs the digit codes in KeyCode to stay
    // consecutive and ascending: SDLK_7 gives Digit0 + 7.
    if (key >= SDLK_0 && key <= SDLK_9) return static_cast<KeyCode>(static_cast<int>(KeyCode::Digit0) + (key - SDLK_0));
    // SDL numbers the keypad's keys 1 to 9 before 0.
    if (key >= SDLK_KP_1 && key <= SDLK_KP_9)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Digit1) + (key - SDLK_KP_1));
    if (key == SDLK_KP_0) return KeyCode::Digit0;
    return std::nullopt;
}

// Only a finger down gives out a new number; a move or lift of an unknown finger gives -1, which
// Handle ignores. If two fingers hold 0 and 1 and the first lifts, the next one down gets 0 while
// the other keeps 1.
int SdlInput::FingerOf(SDL_FingerID finger, bool down) {
    if (const auto found = _fingers.find(finger); found != _fingers.end()) return found->second;
    if (!down) return -1;
    // Small ids, reused once free, as a phone numbers its fingers.
    int id = 0;
    while (std::any_of(_fingers.begin(), _fingers.end(), [id](const auto& f) { return f.second == id; })) ++id;
    _fingers.emplace(finger, id);
    return id;
}

void SdlInput::Handle(const SDL_Event& event, const Viewport& viewport, Vector2 pixelsPerPoint) {
    using Kind = InputEvent::Kind;
    // Points become pixels before the viewport maps them: at 2 pixels per point, (100, 50) is
    // pixel (200, 100).
    const auto fromPoints = [&](float x, float y) {
        return viewport.ToScreen({x * pixelsPerPoint.x, y * pixelsPerPoint.y});
    };
    switch (event.type) {
        case SDL_MOUSEMOTION:
            if (event.motion.which == SDL_TOUCH_MOUSEID) return;
            Queue({Kind::MouseMove, 0,
                   fromPoints(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y))});
            return;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (event.button.which == SDL_TOUCH_MOUSEID) return;
            int button = -1;
            if (event.button.button == SDL_BUTTON_LEFT) button = 0;
            if (event.button.button == SDL_BUTTON_RIGHT) button = 1;
            if (event.button.button == SDL_BUTTON_MIDDLE) button = 2;
            // Further buttons, such as those on the side of a mouse, have no number here and are
            // dropped.
            if (button < 0) return;
            Queue({event.type == SDL_MOUSEBUTTONDOWN ? Kind::MouseDown : Kind::MouseUp, button,
                   fromPoints(static_cast<float>(event.button.x), static_cast<float>(event.button.y))});
            return;
        }
        case SDL_MOUSEWHEEL: {
            if (event.wheel.which == SDL_TOUCH_MOUSEID) return;
            const float flip = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
            // The position field carries the scroll amount here, not a place, so it bypasses the
            // viewport. SDL reports flipped wheels with opposite signs, and the factor turns them
            // back.
            Queue({Kind::MouseWheel, 0, Vector2{event.wheel.preciseX, event.wheel.preciseY} * flip});
            return;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            const bool down = event.type == SDL_FINGERDOWN;
            const int id = FingerOf(event.tfinger.fingerId, down);
            if (id < 0) return;
            // SDL gives touch positions as fractions of the window, so they are scaled by its
            // pixel size and need no pixelsPerPoint: 0.5 across 1280 pixels is 640.
            const Vector2 at = viewport.ToScreen({event.tfinger.x * static_cast<float>(viewport.pixelWidth),
                                                  event.tfinger.y * static_cast<float>(viewport.pixelHeight)});
            const Kind kind = down ? Kind::TouchDown : event.type == SDL_FINGERUP ? Kind::TouchUp : Kind::TouchMove;
            // The number was read into `id` above, so the lift still carries it although the next
            // finger down may now reuse it.
            if (kind == Kind::TouchUp) _fingers.erase(event.tfinger.fingerId);
            Queue({kind, id, at});
            return;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // A held key is queued as a single KeyDown, followed by a KeyUp when it is let go.
            if (event.key.repeat != 0) return;
            if (const auto key = KeyOf(event.key.keysym.sym))
                Queue({event.type == SDL_KEYDOWN ? Kind::KeyDown : Kind::KeyUp, static_cast<int>(*key), {}});
            return;
        }
        default: return;
    }
}

// Events are appended, so what the caller's vector already holds stays in front. Clearing the
// queue ensures that none is delivered twice.
void SdlInput::Poll(std::vector<InputEvent>& events) {
    events.insert(events.end(), _queued.begin(), _queued.end());
    _queued.clear();
}

}  // namespace Platform
