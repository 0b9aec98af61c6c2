#pragma once

#include "platform/backends/null/NullInput.h"
#include "platform/engine/Engine.h"

#include <functional>
#include <string>
#include <vector>

// Runs an engine without devices on a fixed frame time and plays a script of timed
// actions against it, through the null input backend as a finger would. Every log line
// is printed with the game time at which it was written.
class HeadlessRunner {
public:
    explicit HeadlessRunner(Platform::Engine& engine, float frameSeconds = 1.0f / 60.0f);

    // Script times count from now instead of from the engine's start.
    void StartingNow();
    // `action` runs at the first frame at or after `seconds` of unscaled time.
    void At(double seconds, std::string what, std::function<void()> action);
    // A finger down on the centre of the named object's widget, up two frames later.
    void TapAt(double seconds, const std::string& objectPath);
    void HoldKeyAt(double seconds, double duration, Platform::KeyCode key);
    // Plays until `seconds` have passed; the number of lines printed.
    int Run(double seconds);

    [[nodiscard]] Platform::NullInput& input() noexcept { return *_input; }

private:
    struct Step {
        double at;
        std::string what;
        std::function<void()> action;
    };
    Platform::Engine& _engine;
    float _frameSeconds;
    Platform::NullInput* _input;
    std::vector<Step> _script;
    int _lines = 0;
    double _origin = 0.0;
    Platform::Connection _sink;
};
