#pragma once

#include "platform/engine/Engine.h"
#include "platform/http/HttpClient.h"

#include <chrono>

namespace Testing {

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

}  // namespace Testing
