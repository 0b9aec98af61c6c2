/*
 * Plays a parsed script against a running engine, driven by one BeforeFrame call ahead of each
 * frame. Run starts a step and tells whether the next may follow in the same frame; steps that
 * need the engine to see their effect end the turn. Between frames the script is held by a pending
 * release, a time to wait for or a wait for an object, checked in that order. `_next` already
 * points past the step being played, which is what lets a jump simply overwrite it.
 */
#include "app/ScriptPlayer.h"

#include "app/TapTarget.h"
#include "platform/engine/Engine.h"
#include "platform/input/Screen.h"
#include "platform/input/TextInput.h"

#include <cstdio>
#include <variant>

using namespace Platform;

ScriptPlayer::ScriptPlayer(Engine& engine, Script script, Inject inject)
    : _engine(engine), _script(std::move(script)), _inject(std::move(inject)) {}

void ScriptPlayer::Fail(const ScriptStep& step, const std::string& why) {
    _engine.log().Error("Script line " + std::to_string(step.line) + ": " + why);
    // Setting both makes later BeforeFrame calls return at once, while the owner can still tell a
    // failure from a normal end.
    _failed = _done = true;
}

void ScriptPlayer::BeforeFrame() {
    if (_done) return;
    const double now = _engine.time().unscaledTime;
    if (_release) {
        // Both bounds must be met. A tap has time 0, so its frame count decides; a held key waits
        // for its time as well.
        if (_engine.time().frameCount < _release->afterFrame || now + TIME_TOLERANCE < _release->atTime) return;
        // The release, like every step, gets a frame of its own before the script goes on or ends.
        _inject(_release->event);
        _release.reset();
        return;
    }
    // The tolerance keeps a sum of frame times that lands a hair short of the target from costing
    // one more frame.
    if (now + TIME_TOLERANCE < _waitUntil) return;
    // The step waited on is the one before `_next`. WaitingFor is also true when the wait has just
    // failed, so nothing runs after that.
    if (_waitingSince && WaitingFor(_script.steps()[_next - 1])) return;
    // The end is noticed on a later call than the one that ran the last step, so that step still
    // gets its frame.
    if (_next == _script.steps().size()) {
        _done = true;
        return;
    }
    while (_next < _script.steps().size())
        if (!Run(_script.steps()[_next++])) return;
}

bool ScriptPlayer::AnyShown(const std::vector<std::string>& paths) {
    // An object counts as shown when TapTarget finds a point for it, the same test that a tap has
    // to pass.
    for (const auto& path : paths)
        if (std::holds_alternative<Vector2>(TapTarget::OnObject(_engine, path))) return true;
    return false;
}

// Needs `_waitingSince` to be set. True means that the script must not go on, either because the
// wait lasts or because it ran out and failed.
bool ScriptPlayer::WaitingFor(const ScriptStep& step) {
    if (AnyShown(step.paths)) {
        _waitingSince.reset();
        return false;
    }
    if (_engine.time().unscaledTime - *_waitingSince + TIME_TOLERANCE < WAIT_FOR_LIMIT) return true;
    _waitingSince.reset();
    std::string names;
    for (const auto& path : step.paths) names += (names.empty() ? "'" : " or '") + path + "'";
    char limit[32];
    std::snprintf(limit, sizeof limit, "%g", WAIT_FOR_LIMIT);
    Fail(step, names + " was not shown within " + limit + " s");
    return true;
}

bool ScriptPlayer::Tap(Vector2 at) {
    _inject({InputEvent::Kind::TouchDown, 0, at});
    _release = Release{{InputEvent::Kind::TouchUp, 0, at}, _engine.time().frameCount + TAP_FRAMES, 0.0};
    return false;
}

// Returns true when the next step may run before the same frame, false when this one needs the
// frame to itself or has ended the script.
bool ScriptPlayer::Run(const ScriptStep& step) {
    using Kind = ScriptStep::Kind;
    const auto& time = _engine.time();
    switch (step.kind) {
        case Kind::Wait: _waitUntil = time.unscaledTime + step.seconds; return false;
        // Checked at once, so an object that is already shown costs no frame.
        case Kind::WaitFor: _waitingSince = time.unscaledTime; return !WaitingFor(step);
        case Kind::TapIfShown: {
            const TapTarget::Result target = TapTarget::OnObject(_engine, step.text);
            if (const auto* at = std::get_if<Vector2>(&target)) return Tap(*at);
            return true;
        }
        case Kind::TapAt:
        case Kind::TapOn: {
            // Scripts measure y from the top, AtPoint gets it from the bottom: with a height of
            // 720, y = 100 becomes 620.
            const auto height = static_cast<float>(Screen::Of(_engine).height());
            const TapTarget::Result target = step.kind == Kind::TapOn
                                                 ? TapTarget::OnObject(_engine, step.text)
                                                 : TapTarget::AtPoint(_engine, {step.point.x, height - step.point.y});
            if (const auto* why = std::get_if<std::string>(&target)) {
                Fail(step, "can't tap: " + *why);
                return false;
            }
            return Tap(std::get<Vector2>(target));
        }
        case Kind::Key:
            if (!step.key) {  // backspace edits text and is no key of the game's
                TextInput::Of(_engine).Key(EditKey::Backspace);
                return true;
            }
            // Return goes both to the text being edited and, below, to the game as a key.
            if (*step.key == KeyCode::Return) TextInput::Of(_engine).Key(EditKey::Return);
            _inject({InputEvent::Kind::KeyDown, static_cast<int>(*step.key), {}});
            // With no hold time the key is still down for one whole frame.
            _release = Release{{InputEvent::Kind::KeyUp, static_cast<int>(*step.key), {}},
                               time.frameCount + 1,
                               time.unscaledTime + step.seconds};
            return false;
        case Kind::Type:
            // A frame of its own: typed with the next tap, the text would go to what that tap selects.
            TextInput::Of(_engine).Type(step.text);
            return false;
        case Kind::IfShown:
            // If an object is shown, `_next` already points at the first step of the branch.
            if (!AnyShown(step.paths)) _next = step.jump;
            return true;
        // Reached by running out of the branch taken, since a failed `if` jumps past the `else`;
        // the other branch is skipped.
        case Kind::Else: _next = step.jump; return true;
        case Kind::Pause: _engine.SetAppPaused(true); return true;
        case Kind::Resume: _engine.SetAppPaused(false); return true;
        case Kind::Quit:
            _done = true;
            _engine.Quit();
            return false;
    }
    return true;
}
