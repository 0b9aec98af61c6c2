/*
 * Turns hand-made SDL events into the engine's input events and compares them one by one. Each
 * test passes events to Handle with a viewport and pixel density, then collects the queued results
 * through Poll. Mouse and finger positions end up in the 1280 x 720 frame with y counted upwards,
 * whatever the window's size or bars. The device remembers which fingers are down, so the order of
 * touch events matters. The key mapping is also checked directly, without events.
 */
#include "platform/backends/sdl/SdlInput.h"

#include <gmock/gmock.h>

using namespace Platform;
using Kind = InputEvent::Kind;
using ::testing::ElementsAre;

namespace {

class SdlEvents : public ::testing::Test {
protected:
    SdlInput input;
    // A 640 x 480 window: the 1280 x 720 frame at half size between bars 60 pixels high.
    Viewport viewport = Viewport::Fit({1280, 720}, 640, 480);

    // Poll also empties the queue: what one call returned isn't returned by the next.
    std::vector<InputEvent> Polled() {
        std::vector<InputEvent> events;
        input.Poll(events);
        return events;
    }
    // Positions are in window points; the pixel density passed to Handle scales them.
    static SDL_Event Button(Uint32 type, int x, int y, Uint32 which = 0) {
        SDL_Event e{};
        e.type = type;
        e.button.which = which;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
        return e;
    }
    // SDL gives finger positions as fractions of the window from 0 to 1, so the pixel density
    // plays no part in the expected results.
    static SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        return e;
    }
    static SDL_Event Key(Uint32 type, SDL_Keycode key, Uint8 repeat = 0) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.sym = key;
        e.key.repeat = repeat;
        return e;
    }
};

// Positions are compared exactly. That holds because the inputs are halves, eighths and whole
// numbers, which floats represent without rounding.
MATCHER_P3(IsEvent, kind, id, position, "") { return arg.kind == kind && arg.id == id && arg.position == position; }

TEST_F(SdlEvents, TheMouseLandsOnTheFrameThroughTheBarsAndThePixelDensity) {
    // From the top, (240 - 60) * 2 = 360, and 720 - 360 = 360 from the bottom; x is 320 * 2 = 640.
    // In the next event, 30 points are 60 pixels, the upper edge of the frame, hence y = 720.
    input.Handle(Button(SDL_MOUSEBUTTONDOWN, 320, 240), viewport, {1, 1});
    input.Handle(Button(SDL_MOUSEBUTTONUP, 160, 30), viewport, {2, 2});  // a doubled screen: 160 points are 320 pixels
    // The touch itself arrives as a finger event, so counting this one too would report one press
    // twice.
    input.Handle(Button(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_TOUCH_MOUSEID), viewport, {1, 1});  // made up from a touch
    EXPECT_THAT(Polled(), ElementsAre(IsEvent(Kind::MouseDown, 0, Vector2{640, 360}),
                                      IsEvent(Kind::MouseUp, 0, Vector2{640, 720})));
    EXPECT_TRUE(Polled().empty());
}

// Finger 9001 gets 0 and 42 gets 1. Once 9001 lifts, 0 is free and finger 5 takes it while 42 is
// still down. In height, 0.125 * 480 = 60 is the frame's top, so y = 720, and 0.875 * 480 = 420 is
// its bottom, so y = 0.
TEST_F(SdlEvents, FingersGetSmallIdsThatAreUsedAgainOnceFree) {
    input.Handle(Finger(SDL_FINGERDOWN, 9001, 0.5f, 0.5f), viewport, {1, 1});
    input.Handle(Finger(SDL_FINGERDOWN, 42, 0.0f, 0.125f), viewport, {1, 1});
    input.Handle(Finger(SDL_FINGERUP, 9001, 0.5f, 0.5f), viewport, {1, 1});
    // A motion without a known press is dropped rather than given an id.
    input.Handle(Finger(SDL_FINGERMOTION, 77, 0.5f, 0.5f), viewport, {1, 1});  // never went down
    input.Handle(Finger(SDL_FINGERDOWN, 5, 1.0f, 0.875f), viewport, {1, 1});
    EXPECT_THAT(Polled(),
                ElementsAre(IsEvent(Kind::TouchDown, 0, Vector2{640, 360}),
                            IsEvent(Kind::TouchDown, 1, Vector2{0, 720}), IsEvent(Kind::TouchUp, 0, Vector2{640, 360}),
                            IsEvent(Kind::TouchDown, 0, Vector2{1280, 0})));
}

TEST_F(SdlEvents, KeysOfTheGameArriveOncePerPressAndOthersNotAtAll) {
    input.Handle(Key(SDL_KEYDOWN, SDLK_RIGHT), viewport, {1, 1});
    // The automatic repeat of a held key adds no second KeyDown.
    input.Handle(Key(SDL_KEYDOWN, SDLK_RIGHT, 1), viewport, {1, 1});
    input.Handle(Key(SDL_KEYDOWN, SDLK_a), viewport, {1, 1});
    input.Handle(Key(SDL_KEYUP, SDLK_RIGHT), viewport, {1, 1});
    // The keypad's Enter and the main one share a single key code.
    input.Handle(Key(SDL_KEYDOWN, SDLK_KP_ENTER), viewport, {1, 1});
    EXPECT_THAT(Polled(), ElementsAre(IsEvent(Kind::KeyDown, static_cast<int>(KeyCode::RightArrow), Vector2{}),
                                      IsEvent(Kind::KeyUp, static_cast<int>(KeyCode::RightArrow), Vector2{}),
                                      IsEvent(Kind::KeyDown, static_cast<int>(KeyCode::Return), Vector2{})));
}

// The parental gate's keypad takes them from either row of digits.
TEST(SdlKeys, DigitsOfTheTopRowAndTheKeypadAreOneKeyEachAndBackspaceIsItsOwn) {
    // SDL's keypad codes run from 1 to 9 with 0 after them, unlike the top row, so 0 needs its own
    // case; the table tests both ends of each run.
    const std::pair<SDL_Keycode, KeyCode> keys[] = {{SDLK_0, KeyCode::Digit0},           {SDLK_5, KeyCode::Digit5},
                                                    {SDLK_9, KeyCode::Digit9},           {SDLK_KP_0, KeyCode::Digit0},
                                                    {SDLK_KP_1, KeyCode::Digit1},        {SDLK_KP_9, KeyCode::Digit9},
                                                    {SDLK_BACKSPACE, KeyCode::Backspace}};
    for (const auto& [sdl, key] : keys) EXPECT_EQ(SdlInput::KeyOf(sdl), key) << SDL_GetKeyName(sdl);
    // Keys beside or resembling the digits must give no key at all, not a neighbouring one.
    for (const SDL_Keycode other : {SDLK_KP_00, SDLK_KP_PERIOD, SDLK_a, SDLK_KP_MINUS})
        EXPECT_EQ(SdlInput::KeyOf(other), std::nullopt) << SDL_GetKeyName(other);
}

TEST_F(SdlEvents, TheWheelCountsNotchesTheWayTheUserTurnedIt) {
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.preciseY = -1.5f;
    input.Handle(e, viewport, {1, 1});
    // The same event is sent again with only the direction changed, so -1.5 must come out as 1.5.
    e.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;  // "natural" scrolling: SDL reports it turned
    input.Handle(e, viewport, {1, 1});
    EXPECT_THAT(Polled(), ElementsAre(IsEvent(Kind::MouseWheel, 0, Vector2{0, -1.5f}),
                                      IsEvent(Kind::MouseWheel, 0, Vector2{0, 1.5f})));
}

}  // namespace
