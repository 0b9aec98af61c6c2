#pragma once

#include "platform/engine/Engine.h"
#include "platform/input/InputEvent.h"
#include "platform/input/TextInput.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace Platform {
class NullInput;
}

// Drives the app's panels as a user would: a tap goes down and up on the middle of a named
// object, through the input device, the input module and the event system, and must land
// on that object (not on something drawn over it); typing goes through the text input
// to the focused field. Frames are FRAME long and wait for network news before each.
class PanelDriver {
public:
    PanelDriver(Platform::Engine& engine, Platform::NullInput& input) : _engine(engine), _input(input) {}

    [[nodiscard]] Platform::GameObject* Find(const std::string& path) const { return _engine.Find(path); }
    // Whether the object and every parent are active.
    [[nodiscard]] bool Shown(const std::string& path) const;
    ::testing::AssertionResult Tap(const std::string& path);
    ::testing::AssertionResult Tap(const Platform::GameObject& object);
    // Taps the field, then types into it.
    ::testing::AssertionResult TypeInto(const std::string& path, const std::string& text);
    // Taps the field, deletes what it holds key by key, then types `text`.
    ::testing::AssertionResult Retype(const std::string& path, const std::string& text);
    // Opens the dropdown and taps its option `index` in the list over the canvas.
    ::testing::AssertionResult Choose(const std::string& dropdownPath, int index);
    // The texts of a dropdown's options.
    [[nodiscard]] std::vector<std::string> Options(const std::string& dropdownPath) const;
    void Type(const std::string& text);
    void Backspace();
    // An editing key for the focused field: Tab, Shift-Tab, Return.
    void Key(Platform::EditKey key);
    // A key of the keyboard, down for one frame.
    void Press(Platform::KeyCode key);
    void Wait(double seconds);
    bool WaitUntil(const std::function<bool()>& done, double atMostSeconds = 15.0);

private:
    void Frame();
    Platform::Engine& _engine;
    Platform::NullInput& _input;
};
