#pragma once

#include "platform/input/InputEvent.h"
#include "platform/input/TextInput.h"
#include "platform/signal/Connection.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace Platform {
class Engine;
class GameObject;
class NullInput;
}  // namespace Platform

// A seeded random tapper: several fingers, the mouse and the keyboard at once, tapping,
// dragging, holding, turning the wheel, pressing keys and typing anywhere on the frame,
// one frame of FRAME seconds at a time. It notes the screens it reaches, every error line
// and every way out taken, and now and then closes every open panel as a user would.
class Monkey {
public:
    // Both hands of a child mashing the screen.
    static constexpr int FINGERS = 10;
    // Frames between two rounds of closing every open panel.
    static constexpr long CLOSING_ROUND_FRAMES = 3000;
    // What leaves a panel, in order of preference: a button whose name holds one of these.
    static constexpr const char* LEAVING_BUTTONS[] = {"Close", "Back", "Deny"};
    static constexpr int LEAVING_TAPS = 3;
    // Panels that their Parts leave open on purpose until the player answers them: the
    // login panel never shows its close button.
    static constexpr const char* ANSWERED_PANELS[] = {"LoginPanel"};

    struct Report {
        long events = 0;
        long frames = 0;
        std::set<std::string> screens;
        int gateOpenings = 0;
        int gateLockouts = 0;
        std::vector<std::string> findings;
    };
    // Describes every way out taken so far (addresses opened, apps launched, ...).
    using WaysOut = std::function<std::vector<std::string>()>;

    Monkey(Platform::Engine& engine, Platform::NullInput& input, std::uint32_t seed, WaysOut waysOut);

    // Beginnings of error lines the run expects (a Part that logs an absent connection as
    // an error); every other error line is a finding.
    std::vector<std::string> expectedErrors;

    // Plays until `events` input events have been given, then closes what is open.
    Report Run(long events);

private:
    // What one hand does in one frame.
    struct Moment {
        std::vector<Platform::InputEvent> events;
        std::string typed{};
        std::vector<Platform::EditKey> keys{};
    };
    using Gesture = std::deque<Moment>;

    Gesture FingerGesture(int finger);
    Gesture MouseGesture();
    Gesture KeyboardGesture();
    Platform::Vector2 AnyPoint();
    int Between(int low, int high);
    void Frame(bool startGestures);
    void Observe();
    void CloseOpenPanels();
    bool Tap(const std::string& path);
    std::string WhatATapLandsOn(const Platform::GameObject& object);

    Platform::Engine& _engine;
    Platform::NullInput& _input;
    std::mt19937 _random;
    WaysOut _waysOut;
    // The fingers, then the mouse, then the keyboard.
    std::vector<Gesture> _hands;
    Report _report;
    std::size_t _waysOutSeen = 0;
    bool _gateWasOpen = false;
    bool _gateWasShut = false;
    Platform::Connection _errors;
};
