#pragma once

#include "app/Script.h"
#include "platform/input/InputEvent.h"

#include <cstdint>
#include <functional>
#include <optional>

namespace Platform {
class Engine;
}

// Plays a script against a running engine, through whichever input device the engine
// has (events go to `inject`). Call BeforeFrame before every step of the engine. A tap
// holds its finger down for two frames; a key is held for its seconds (at least one
// frame); the next step follows when the last one is over, and the script is done a
// frame after its last step, so that the step takes effect. A step that cannot be done
// ends the script with an error line in the log; so does a `wait for` whose objects are
// not shown within WAIT_FOR_LIMIT seconds. An `if shown` looks once, when it is reached,
// and takes no time, nor does an `else`.
class ScriptPlayer {
public:
    using Inject = std::function<void(const Platform::InputEvent&)>;

    ScriptPlayer(Platform::Engine& engine, Script script, Inject inject);

    void BeforeFrame();
    [[nodiscard]] bool done() const noexcept { return _done; }
    [[nodiscard]] bool failed() const noexcept { return _failed; }

    static constexpr int TAP_FRAMES = 2;
    static constexpr double WAIT_FOR_LIMIT = 60.0;

private:
    struct Release {
        Platform::InputEvent event;
        std::int64_t afterFrame;
        double atTime;
    };
    // False when the script has to wait before its next step.
    bool Run(const ScriptStep& step);
    // Puts the finger down on `at`; false: the script waits for its release.
    bool Tap(Platform::Vector2 at);
    // Whether one of the objects is shown, as a tap could find it.
    [[nodiscard]] bool AnyShown(const std::vector<std::string>& paths);
    // Whether the script still waits for one of the step's objects; fails the step once
    // its time is up.
    bool WaitingFor(const ScriptStep& step);
    void Fail(const ScriptStep& step, const std::string& why);

    Platform::Engine& _engine;
    Script _script;
    Inject _inject;
    std::size_t _next = 0;
    double _waitUntil = 0.0;
    std::optional<double> _waitingSince;  // the running `wait for` began then
    std::optional<Release> _release;
    bool _done = false;
    bool _failed = false;
};
