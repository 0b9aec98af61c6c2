#pragma once

#include "platform/input/InputEvent.h"
#include "platform/math/Vector2.h"

#include <cstddef>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

// A script of input for the app, one step a line (the format is in the README):
//   wait 1.5 | wait for Help or Modes/Home | tap 640 360 | tap Modes/03 Record | tap Help if shown |
//   key right 1.5 | type text | pause | resume | quit |
//   if shown Help or Modes/Home ... [else ...] end
// Blank lines and lines starting with '#' are left out.
struct ScriptStep {
    enum class Kind { Wait, WaitFor, TapAt, TapOn, TapIfShown, Key, Type, Pause, Resume, Quit, IfShown, Else };
    Kind kind = Kind::Wait;
    int line = 0;
    // IfShown: the step to go on with when none of its objects is shown (after its
    // `else`, or after its `end`); Else: the step after the `end`, where the branch
    // taken goes on. An `end` is no step of its own.
    std::size_t jump = 0;
    double seconds = 0.0;                  // Wait; how long Key holds its key
    Platform::Vector2 point;               // TapAt: pixels of the reference frame from its top-left corner
    std::string text;                      // TapOn, TapIfShown: the object's path; Type: the text; Key: its name
    std::vector<std::string> paths;        // WaitFor, IfShown: the objects, any of which ends the wait or holds
    std::optional<Platform::KeyCode> key;  // Key: none for backspace, which only edits
};

class ScriptError : public std::runtime_error {
public:
    ScriptError(int line, const std::string& what)
        : std::runtime_error("line " + std::to_string(line) + ": " + what), _line(line) {}
    [[nodiscard]] int line() const noexcept { return _line; }

private:
    int _line;
};

class Script {
public:
    // Throws ScriptError for the first line it cannot read.
    [[nodiscard]] static Script Parse(std::string_view text);
    [[nodiscard]] const std::vector<ScriptStep>& steps() const noexcept { return _steps; }

private:
    std::vector<ScriptStep> _steps;
};
