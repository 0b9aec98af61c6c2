#pragma once

#include "platform/engine/Engine.h"
#include "platform/engine/FrameTime.h"
#include "platform/http/HttpClient.h"

#include <chrono>

namespace Testing {

// The frame of tests that play as the app does.
inline constexpr float FRAME = 1.0f / 60.0f;

// Steps frames of `dt` until `done()` holds, waiting for network activity (at most
// 100 ms) before each frame, so that an answer arrives within a few frames and the game
// time that passes is the test's own choice. False if it never held.
template <class Done>
bool StepUntil(Platform::Engine& engine, Done done, float dt = 0.0f) {
    for (int frame = 0; frame < 600 && !done(); ++frame) {
        Platform::Http::HttpClient::Of(engine).WaitForActivity(std::chrono::milliseconds(100));
        engine.Step(dt);
    }
    return done();
}

// Frames of `dt` until `done()` holds or `seconds` of unscaled time have passed, the
// network given up to 5 ms before each frame (at once when nothing is under way). Whether
// it held.
template <class Done>
bool RunUntil(Platform::Engine& engine, Done done, double seconds, float dt = FRAME) {
    const double end = engine.time().unscaledTime + seconds;
    while (!done() && engine.time().unscaledTime + Platform::TIME_TOLERANCE < end) {
        Platform::Http::HttpClient::Of(engine).WaitForActivity(std::chrono::milliseconds(5));
        engine.Step(dt);
    }
    return done();
}

// Frames of `dt` for `seconds` of unscaled time, the network given a moment before each.
inline void RunFor(Platform::Engine& engine, double seconds, float dt = FRAME) {
    RunUntil(
        engine, [] { return false; }, seconds, dt);
}

}  // namespace Testing
