/*
 * Plays random but seeded input into the engine and collects what goes wrong. Each hand (the
 * fingers, the mouse, the keyboard) holds a queue of moments, and Frame plays one moment per hand,
 * steps the engine and lets Observe look at the result. Run repeats this until enough events are
 * counted, with rounds in between in which CloseOpenPanels leaves the open panels as a user would.
 * Findings, counts and the screens seen gather in one report, which the log sink also writes to.
 */
#include "Monkey.h"

#include "app/HeadlessPlayer.h"
#include "app/TapTarget.h"
#include "core/PimDebug.h"
#include "game/PickingManager.h"
#include "platform/backends/null/NullInput.h"
#include "platform/engine/Engine.h"
#include "platform/http/HttpClient.h"
#include "platform/input/Screen.h"
#include "platform/log/Log.h"
#include "platform/random/Random.h"
#include "platform/toolkit/Button.h"
#include "platform/toolkit/CanvasPlacement.h"
#include "platform/toolkit/Raycaster.h"
#include "ui/PanelBase.h"
#include "ui/PimAppUI.h"

#include <algorithm>
#include <chrono>

using namespace Platform;
using Kelvo::Framework::Managers::PimDebug;
using Kelvo::Framework::UI::PanelBase;
using Kelvo::Framework::UI::PimAppUI;

namespace {

// Random points are drawn from this area, so it has to match the screen's size for the whole
// screen to be reached.
constexpr float WIDTH = 1280.0f;
constexpr float HEIGHT = 720.0f;
// Hands are numbered by their index in _hands: the fingers first, then the mouse, then the
// keyboard. The constructor therefore makes FINGERS + 2 of them.
constexpr int MOUSE = Monkey::FINGERS;
constexpr int KEYBOARD = Monkey::FINGERS + 1;
// Frames between two looks at which screens are shown.
constexpr long SCREEN_SAMPLE_FRAMES = 10;
// While a request runs, a frame waits at most this long for the network, so that the
// service's answers come within the requests' game-time limits however busy the machine.
constexpr std::chrono::milliseconds NETWORK_WAIT{16};
// How long a panel has to close after a tap on its close control, or by itself.
constexpr double CLOSE_SECONDS = 1.5;
constexpr double CLOSE_BY_ITSELF_SECONDS = 15.0;

// Texts of one, two and four bytes per character in UTF-8, so that typing and deleting meet more
// than plain ASCII.
const char* const TYPED[] = {"a", "7", "ñ", "ї", "Zz", "42", " ", "\xF0\x9F\x90\xB8", "é", "0"};
// Indexed by the number of the picking mode, so the order must follow that enumeration, and a new
// mode needs an entry here.
const char* const MODES[] = {"Orquestra", "Normal", "Record", "Playback"};

// Walks up the parents and puts each name in front, so C inside B inside A gives "A/B/C", the form
// that Tap looks up.
std::string PathOf(const GameObject& object) {
    std::string path = object.name();
    for (const GameObject* parent = object.parent(); parent != nullptr; parent = parent->parent())
        path = parent->name() + "/" + path;
    return path;
}

// Counts the bytes that don't continue a UTF-8 character: "ñ" is C3 B1, of which B1 is left out,
// so it counts as 1, and "Zz" as 2.
long Characters(const std::string& text) {
    long count = 0;
    for (unsigned char c : text) count += (c & 0xC0u) != 0x80u;
    return count;
}

}  // namespace

Monkey::Monkey(Engine& engine, NullInput& input, std::uint32_t seed, WaysOut waysOut)
    : _engine(engine), _input(input), _random(seed), _waysOut(std::move(waysOut)), _hands(FINGERS + 2) {
    // The engine's own generator gets the same seed as the gestures, so that the game's random
    // choices repeat along with the input.
    Random::Of(engine).Seed(seed);
    // An error becomes a finding unless it starts with one of expectedErrors; lower levels are
    // ignored. The list is read at every error, so it can still be filled after construction. The
    // sink captures this, so the object must stay at its address while the sink is attached.
    _errors = engine.log().AddSink([this](LogLevel level, std::string_view text) {
        if (level != LogLevel::Error) return;
        for (const auto& expected : expectedErrors)
            if (text.starts_with(expected)) return;
        _report.findings.push_back("frame " + std::to_string(_report.frames) + ": error: " + std::string(text));
    });
}

// The count can pass the target, since one frame may add several events and a closing round plays
// out the gestures under way. The last round leaves no hand pressed. The report adds up over
// calls, so a second call with the same number runs no further gestures.
Monkey::Report Monkey::Run(long events) {
    while (_report.events < events) {
        Frame(true);
        if (_report.frames % CLOSING_ROUND_FRAMES == 0) CloseOpenPanels();
    }
    CloseOpenPanels();
    return _report;
}

// Both ends are included: Between(0, 99) has 100 outcomes, which makes the limits in the gestures
// below percentages.
int Monkey::Between(int low, int high) { return std::uniform_int_distribution<int>(low, high)(_random); }

Vector2 Monkey::AnyPoint() {
    return {std::uniform_real_distribution<float>(0.0f, WIDTH)(_random),
            std::uniform_real_distribution<float>(0.0f, HEIGHT)(_random)};
}

// Of 100 draws, 60 are taps, 22 drags, 10 long presses and 8 rests. A moment lasts one frame. A
// drag of 4 frames moves at t = 0.25, 0.5, 0.75 and 1, so it has arrived at its end before the
// finger lifts there.
Monkey::Gesture Monkey::FingerGesture(int finger) {
    using Kind = InputEvent::Kind;
    Gesture gesture;
    const Vector2 from = AnyPoint();
    const int kind = Between(0, 99);
    if (kind < 92) {  // a tap, a drag or a long press
        gesture.push_back({{{Kind::TouchDown, finger, from}}});
        const bool drag = kind >= 60 && kind < 82;
        const int frames = drag ? Between(2, 12) : kind >= 82 ? Between(10, 40) : Between(0, 2);
        const Vector2 to = drag ? AnyPoint() : from;
        for (int i = 1; i <= frames; ++i) {
            const float t = static_cast<float>(i) / static_cast<float>(frames);
            if (drag)
                gesture.push_back({{{Kind::TouchMove, finger, from + (to - from) * t}}});
            else
                gesture.push_back({});
        }
        gesture.push_back({{{Kind::TouchUp, finger, to}}});
    } else {
        // Empty moments keep the hand idle for that many frames; an empty gesture would be
        // replaced at the next frame.
        gesture.resize(static_cast<std::size_t>(Between(1, 10)));
    }
    return gesture;
}

// Of 100 draws, 35 are clicks, 20 drags, 15 turns of the wheel, 15 wanderings without a button and
// 15 rests. The pointer is moved to the start in the same moment as the press, ahead of it, so
// that the press lands there.
Monkey::Gesture Monkey::MouseGesture() {
    using Kind = InputEvent::Kind;
    Gesture gesture;
    const Vector2 from = AnyPoint();
    const int kind = Between(0, 99);
    if (kind < 55) {  // a click or a drag with the primary button
        const bool drag = kind >= 35;
        const Vector2 to = drag ? AnyPoint() : from;
        gesture.push_back({{{Kind::MouseMove, 0, from}, {Kind::MouseDown, 0, from}}});
        const int frames = drag ? Between(2, 12) : Between(0, 2);
        for (int i = 1; i <= frames; ++i)
            gesture.push_back({{{Kind::MouseMove, 0, from + (to - from) * (static_cast<float>(i) / frames)}}});
        gesture.push_back({{{Kind::MouseUp, 0, to}}});
    } else if (kind < 70) {
        // A wheel event carries its notches in the field that holds the position for the others,
        // hence the separate move before it. Both notches may be 0.
        const Vector2 notches{static_cast<float>(Between(-1, 1)), static_cast<float>(Between(-3, 3))};
        gesture.push_back({{{Kind::MouseMove, 0, from}, {Kind::MouseWheel, 0, notches}}});
    } else if (kind < 85) {
        for (int i = Between(1, 10); i > 0; --i) gesture.push_back({{{Kind::MouseMove, 0, AnyPoint()}}});
    } else {
        gesture.resize(static_cast<std::size_t>(Between(1, 10)));
    }
    return gesture;
}

Monkey::Gesture Monkey::KeyboardGesture() {
    using Kind = InputEvent::Kind;
    Gesture gesture;
    const int kind = Between(0, 99);
    if (kind < 45) {  // a mash: a few keys at once, held a moment
        Moment down;
        Moment up;
        // Each key up to Escape joins with a chance of one in three. Down and up get the same
        // keys, so whatever is pressed is released; if none joins, both moments are empty.
        for (int key = 0; key <= static_cast<int>(KeyCode::Escape); ++key)
            if (Between(0, 2) == 0) {
                down.events.push_back({Kind::KeyDown, key, {}});
                up.events.push_back({Kind::KeyUp, key, {}});
            }
        gesture.push_back(std::move(down));
        gesture.resize(gesture.size() + static_cast<std::size_t>(Between(0, 4)));
        gesture.push_back(std::move(up));
    } else if (kind < 75) {  // letters typed in a burst
        Moment typing;
        for (int i = Between(1, 6); i > 0; --i)
            typing.typed += TYPED[Between(0, static_cast<int>(std::size(TYPED)) - 1)];
        gesture.push_back(std::move(typing));
    } else if (kind < 90) {
        // Editing keys go to the text input through the moment's third field, not as key events.
        gesture.push_back({{}, {}, {Between(0, 1) == 0 ? EditKey::Backspace : EditKey::Return}});
    } else {
        gesture.resize(static_cast<std::size_t>(Between(1, 10)));
    }
    return gesture;
}

// Without startGestures, gestures under way play on but none begins, which is how the hands come
// to rest. All hands act before the single engine step, so their input falls in the same frame.
void Monkey::Frame(bool startGestures) {
    auto& text = TextInput::Of(_engine);
    for (std::size_t hand = 0; hand < _hands.size(); ++hand) {
        auto& gesture = _hands[hand];
        if (gesture.empty()) {
            if (!startGestures) continue;
            const int h = static_cast<int>(hand);
            gesture = h == MOUSE ? MouseGesture() : h == KEYBOARD ? KeyboardGesture() : FingerGesture(h);
        }
        // A reference into the queue, valid until pop_front below.
        Moment& now = gesture.front();
        for (const auto& event : now.events) _input.Queue(event);
        if (!now.typed.empty()) text.Type(now.typed);
        for (EditKey key : now.keys) text.Key(key);
        _report.events +=
            static_cast<long>(now.events.size()) + Characters(now.typed) + static_cast<long>(now.keys.size());
        gesture.pop_front();
    }
    Http::HttpClient::Of(_engine).WaitForActivity(NETWORK_WAIT);
    _engine.Step(FRAME);
    ++_report.frames;
    Observe();
}

void Monkey::Observe() {
    // The list of ways out only needs reading from _waysOutSeen on, so an entry is reported once,
    // with the frame in which it was first seen.
    const auto taken = _waysOut();
    for (; _waysOutSeen < taken.size(); ++_waysOutSeen)
        _report.findings.push_back("frame " + std::to_string(_report.frames) +
                                   ": a way out was taken with the gate on: " + taken[_waysOutSeen]);

    auto* root = PimAppUI::BoundInstance();
    auto* gate = root != nullptr ? root->parentalGate.Get() : nullptr;
    if (gate != nullptr) {
        const bool open = gate->IsOpen();
        const bool shut = gate->IsLockedOut();
        // Counts the change from closed to open, not the frames: a gate that stays open for 100
        // frames adds 1. This has to run every frame, before the sampling below returns early.
        _report.gateOpenings += open && !_gateWasOpen;
        _report.gateLockouts += shut && !_gateWasShut;
        _gateWasOpen = open;
        _gateWasShut = shut;
    }
    if (_report.frames % SCREEN_SAMPLE_FRAMES != 0) return;
    auto& screens = _report.screens;
    for (const auto* scene : _engine.loadedScenes()) screens.insert("scene " + scene->name());
    for (const auto* panel : _engine.FindObjectsOfType<PanelBase>())
        screens.insert("panel " + panel->gameObject().name());
    if (gate != nullptr && gate->IsOpen())
        screens.insert(gate->IsAsking() ? "parental gate: question" : "parental gate: shut");
    if (const auto* picking = _engine.FindObjectOfType<PickingManager>())
        screens.insert(std::string("game mode ") + MODES[static_cast<int>(picking->pickingMode)]);
    if (const auto* console = PimDebug::BoundInstance(); console != nullptr && console->visible)
        screens.insert("console");
}

// Takes the last panel found, tries to close it and looks again, as closing one may reveal or
// remove others. A panel is tried once per round; meeting it again ends the round, which keeps a
// panel that won't close from looping forever.
void Monkey::CloseOpenPanels() {
    // Every hand lifts first, so nothing stays held.
    while (std::any_of(_hands.begin(), _hands.end(), [](const Gesture& g) { return !g.empty(); })) Frame(false);
    const auto frameAfter = [this](double seconds, const GameObject& object) {
        for (double t = 0.0; t < seconds && object.activeInHierarchy(); t += FRAME) Frame(false);
    };
    std::set<const PanelBase*> given;
    while (auto* panel = [this] {
        const auto panels = _engine.FindObjectsOfType<PanelBase>();
        return panels.empty() ? nullptr : panels.back();
    }()) {
        if (!given.insert(panel).second) break;  // already found unclosable
        const std::string name = panel->gameObject().name();
        if (std::find(std::begin(ANSWERED_PANELS), std::end(ANSWERED_PANELS), name) != std::end(ANSWERED_PANELS))
            continue;
        // A user looks once it stands still (opened, or a moment after an alert over it);
        // one that was closing is gone by then.
        for (double t = 0.0; t < PanelBase::SHOW_DURATION + 0.1; t += FRAME) Frame(false);
        // The panel may have closed by itself during the wait, and that is no finding.
        if (!panel->gameObject().activeInHierarchy()) continue;
        GameObject* close = nullptr;
        const auto buttons = panel->gameObject().GetComponentsInChildren<Toolkit::Button>();
        // The order of the words is their priority: a button matching an earlier word wins over
        // one matching a later word, wherever the buttons stand. Among equals the first button is
        // kept.
        for (const char* word : LEAVING_BUTTONS) {
            for (auto* button : buttons)
                if (close == nullptr && button->gameObject().name().find(word) != std::string::npos)
                    close = &button->gameObject();
        }
        if (close != nullptr) {
            // A user taps again when the first tap only closed what lay over the button (an
            // open list).
            std::string landed;
            for (int tap = 0; tap < LEAVING_TAPS && panel->gameObject().activeInHierarchy(); ++tap) {
                // Asked before the tap, because the tap may change what lies on top.
                landed = WhatATapLandsOn(*close);
                // Tap has already recorded why it failed; a panel still open is reported below as
                // well.
                if (!Tap(PathOf(*close))) break;
                frameAfter(CLOSE_SECONDS, panel->gameObject());
            }
            if (panel->gameObject().activeInHierarchy())
                _report.findings.push_back("panel " + name + " stays open after " + std::to_string(LEAVING_TAPS) +
                                           " taps on " + close->name() + " (the last landed on " + landed + ")");
        } else {
            // With no button to leave by, the panel gets the longer time to go away on its own.
            frameAfter(CLOSE_BY_ITSELF_SECONDS, panel->gameObject());
            if (panel->gameObject().activeInHierarchy())
                _report.findings.push_back("panel " + name + " has no close control and stays open");
        }
    }
}

// Names the topmost object at the middle of the given one, for the finding's text. "nothing"
// stands both for an object without a rectangle on the screen and for a point where nothing is
// hit.
std::string Monkey::WhatATapLandsOn(const GameObject& object) {
    const Screen& screen = Screen::Of(_engine);
    const Vector2 size{static_cast<float>(screen.width()), static_cast<float>(screen.height())};
    const auto rect = Toolkit::ScreenRectOf(object, size);
    if (!rect) return "nothing";
    const GameObject* top = Toolkit::RaycastTop(_engine, (rect->min + rect->max) * 0.5f, size);
    return top != nullptr ? top->name() : "nothing";
}

// Replaces whatever finger 0 was doing, so the hands must be at rest, as CloseOpenPanels sees to.
// The two frames play the press and then the release.
bool Monkey::Tap(const std::string& path) {
    const auto at = TapTarget::OnObject(_engine, path);
    if (!std::holds_alternative<Vector2>(at)) {
        _report.findings.push_back("can't tap " + path + ": " + std::get<std::string>(at));
        return false;
    }
    _hands[0] = {{{{InputEvent::Kind::TouchDown, 0, std::get<Vector2>(at)}}},
                 {{{InputEvent::Kind::TouchUp, 0, std::get<Vector2>(at)}}}};
    // Not the monkey's own events: taken back from the count.
    const long before = _report.events;
    Frame(false);
    Frame(false);
    // With 500 events before, press and release make 502, and the count returns to 500. The two
    // frames stay counted.
    _report.events = before;
    return true;
}
