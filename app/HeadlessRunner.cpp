/*
 * Drives an engine with a list of timed actions and a fixed frame time. Taps and keys are turned
 * into steps by At, which keeps the list in order of time, and Run plays the due steps before each
 * frame. Times are unscaled engine time, counted from an origin that StartingNow can move.
 */
#include "app/HeadlessRunner.h"

#include "platform/input/Input.h"
#include "platform/input/Screen.h"
#include "platform/widgets/Widget.h"

#include <algorithm>
#include <cstdio>

using namespace Platform;

// The log sink captures `this`, so the runner must stay at its address. `_input` points to a
// device that Input owns, which must not be replaced while the runner is in use.
HeadlessRunner::HeadlessRunner(Engine& engine, float frameSeconds)
    : _engine(engine),
      _frameSeconds(frameSeconds),
      _input(&Input::Of(engine).SetDevice(std::make_unique<NullInput>())) {
    _sink = engine.log().AddSink([this](LogLevel level, std::string_view text) {
        ++_lines;
        std::printf("[%7.2f s] %-7s %.*s\n", _engine.time().unscaledTime, LogLevelName(level).data(),
                    static_cast<int>(text.size()), text.data());
    });
}

// Affects only steps added later and the end of Run; steps already listed keep their times.
void HeadlessRunner::StartingNow() { _origin = _engine.time().unscaledTime; }

void HeadlessRunner::At(double seconds, std::string what, std::function<void()> action) {
    _script.push_back({_origin + seconds, std::move(what), std::move(action)});
    // The stable sort keeps steps with equal times in the order they were added.
    std::stable_sort(_script.begin(), _script.end(), [](const Step& a, const Step& b) { return a.at < b.at; });
}

void HeadlessRunner::TapAt(double seconds, const std::string& objectPath) {
    // The point is found only when the tap happens, so the two steps share it. The finger then
    // lifts where it went down, even if the object has moved or gone.
    auto position = std::make_shared<Vector2>();
    At(seconds, "tap " + objectPath, [this, objectPath, position] {
        GameObject* object = _engine.Find(objectPath);
        const Widget* widget = object != nullptr ? object->GetComponent<Widget>() : nullptr;
        if (widget == nullptr) {
            _engine.log().Error("script: nothing to tap at '" + objectPath + "'");
            return;
        }
        *position = widget->ScreenCenter();
        const Screen& screen = Screen::Of(_engine);
        if (position->x < 0 || position->y < 0 || position->x > static_cast<float>(screen.width()) ||
            position->y > static_cast<float>(screen.height())) {
            _engine.log().Error("script: '" + objectPath + "' is off the screen");
            return;
        }
        _input->TouchDown(0, *position);
    });
    // The half frame keeps the release away from a frame boundary, where rounding would pick the
    // frame: a tap at 1.0 s lifts at about 1.042 s.
    At(seconds + 2.5 * _frameSeconds, "", [this, position] { _input->TouchUp(0, *position); });
}

void HeadlessRunner::HoldKeyAt(double seconds, double duration, KeyCode key) {
    At(seconds, "hold key", [this, key] { _input->KeyDown(key); });
    At(seconds + duration, "", [this, key] { _input->KeyUp(key); });
}

int HeadlessRunner::Run(double seconds) {
    std::size_t next = 0;
    while (!_engine.HasQuit() && _engine.time().unscaledTime < _origin + seconds) {
        while (next < _script.size() && _script[next].at <= _engine.time().unscaledTime + 1e-9) {
            // An action must not call At, which would move the steps in the vector while one of
            // them is running.
            const Step& step = _script[next++];
            if (!step.what.empty()) std::printf("[%7.2f s] script  %s\n", _engine.time().unscaledTime, step.what.c_str());
            step.action();
        }
        _engine.Step(_frameSeconds);
    }
    // Counts log lines since the runner was made, without the script lines printed above.
    return _lines;
}
