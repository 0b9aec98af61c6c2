/*
 * Turns the text of a script into a flat list of steps for a player to walk by index. Parse cuts
 * the text into lines, splits off each first word as the command and hands the remainder to Step,
 * which picks the kind and reads the arguments. Nesting is not kept as a tree: a stack of open
 * `if`s fills in jump indices as `else` and `end` turn up. Whatever can't be read throws
 * ScriptError with its line number, so a caller never gets half a script.
 */
#include "app/Script.h"

#include <array>
#include <charconv>
#include <cmath>
#include <utility>

namespace {

using Platform::KeyCode;

// An empty code still marks a known name: backspace has no key code here, so Step needs its own
// `known` flag to tell it from a misspelt key.
constexpr std::array<std::pair<std::string_view, std::optional<KeyCode>>, 8> KEYS{{
    {"left", KeyCode::LeftArrow},
    {"right", KeyCode::RightArrow},
    {"up", KeyCode::UpArrow},
    {"down", KeyCode::DownArrow},
    {"space", KeyCode::Space},
    {"return", KeyCode::Return},
    {"escape", KeyCode::Escape},
    {"backspace", std::nullopt},
}};

// The result is a view into `s`, so it must not outlive that text. Taking off '\r' lets files with
// Windows line ends parse.
std::string_view Trim(std::string_view s) {
    const auto first = s.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) return {};
    return s.substr(first, s.find_last_not_of(" \t\r") - first + 1);
}

std::optional<double> Number(std::string_view s) {
    double value = 0.0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    // The whole text has to be used up, so "1.5s" is refused. from_chars also reads "inf" and
    // "nan", which the last test turns away.
    if (ec != std::errc() || end != s.data() + s.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

double Seconds(std::string_view s, int line) {
    const auto value = Number(s);
    if (!value || *value < 0.0) throw ScriptError(line, "'" + std::string(s) + "' is not a number of seconds");
    return *value;
}

// "640 360" as a point, or none.
std::optional<Platform::Vector2> Point(std::string_view s) {
    // "640 360" splits at the first blank into 640 and 360. "Modes/03 Record" and "1 2 3" give
    // none, the latter because "2 3" is not one number; `tap` then takes them as paths.
    const auto space = s.find_first_of(" \t");
    if (space == std::string_view::npos) return std::nullopt;
    const auto x = Number(s.substr(0, space));
    const auto y = Number(Trim(s.substr(space)));
    if (!x || !y) return std::nullopt;
    return Platform::Vector2{static_cast<float>(*x), static_cast<float>(*y)};
}

// "a or b or c" as its parts; a part left empty ("a or") stays, for the caller to refuse.
std::vector<std::string> Alternatives(std::string_view text) {
    std::vector<std::string> out;
    constexpr std::string_view OR = " or ";
    // Appended piece by piece: g++ 12 warns falsely (-Wrestrict) on " " + std::string at -O2.
    std::string padded(1, ' ');
    // With a blank at both ends, an "or" that opens or closes the text is found too, and leaves an
    // empty part instead of passing as a name.
    padded.append(text).append(1, ' ');
    std::string_view s = padded;
    for (auto at = s.find(OR); at != std::string_view::npos; at = s.find(OR)) {
        out.emplace_back(Trim(s.substr(0, at)));
        // Keeps the blank that ended this match, since it may also start the next: "a or or b"
        // gives "a", "" and "b".
        s = s.substr(at + OR.size() - 1);
    }
    out.emplace_back(Trim(s));
    return out;
}

void RefuseArgument(std::string_view command, std::string_view rest, int line) {
    if (!rest.empty()) throw ScriptError(line, "'" + std::string(command) + "' takes nothing after it");
}

// The objects of "wait for" and "if shown", `words` the step's own before them.
std::vector<std::string> Paths(std::string_view words, std::string_view rest, int line) {
    auto paths = Alternatives(rest);
    for (const auto& path : paths)
        if (path.empty())
            throw ScriptError(line,
                              "'" + std::string(words) + "' needs the path of an object, or paths joined by 'or'");
    return paths;
}

// Expects `rest` already trimmed, as Parse passes it. Fields that the kind doesn't use keep their
// defaults; `jump` is left for Parse to fill in.
ScriptStep Step(std::string_view command, std::string_view rest, int line) {
    using Kind = ScriptStep::Kind;
    ScriptStep step;
    step.line = line;
    const auto noArgument = [&](Kind kind) {
        RefuseArgument(command, rest, line);
        step.kind = kind;
        return step;
    };
    // Has to come before the plain `wait`, which would try to read "for Help" as a number of
    // seconds. A bare "wait for" is let in here so that Paths can name what it lacks.
    if (command == "wait" && (rest == "for" || rest.starts_with("for "))) {
        step.kind = Kind::WaitFor;
        step.paths = Paths("wait for", Trim(rest.substr(3)), line);
        return step;
    }
    if (command == "if") {
        if (rest != "shown" && !rest.starts_with("shown ")) throw ScriptError(line, "'if' is followed by 'shown'");
        step.kind = Kind::IfShown;
        step.paths = Paths("if shown", Trim(rest.substr(5)), line);
        return step;
    }
    if (command == "wait") {
        step.kind = Kind::Wait;
        step.seconds = Seconds(rest, line);
        return step;
    }
    if (command == "tap") {
        if (rest.empty()) throw ScriptError(line, "'tap' needs a position (x y) or an object's path");
        constexpr std::string_view IF_SHOWN = " if shown";
        // Tested before the point and the path, or the words "if shown" would become part of the
        // object's name.
        if (rest.ends_with(IF_SHOWN)) {
            step.kind = Kind::TapIfShown;
            step.text = std::string(Trim(rest.substr(0, rest.size() - IF_SHOWN.size())));
            if (step.text.empty()) throw ScriptError(line, "'tap ... if shown' needs an object's path");
            return step;
        }
        // Two numbers always mean a position, so an object whose path looks like "3 4" can't be
        // tapped by name.
        if (const auto point = Point(rest)) {
            step.kind = Kind::TapAt;
            step.point = *point;
        } else {
            step.kind = Kind::TapOn;
            step.text = std::string(rest);
        }
        return step;
    }
    if (command == "key") {
        const auto space = rest.find_first_of(" \t");
        // With no blank `space` is npos, and substr then gives the whole rest as the name. The
        // hold time stays 0 in that case.
        const std::string_view name = rest.substr(0, space);
        step.kind = Kind::Key;
        step.text = std::string(name);
        bool known = false;
        for (const auto& [keyName, code] : KEYS)
            if (keyName == name) {
                step.key = code;
                known = true;
            }
        if (!known) throw ScriptError(line, "no key named '" + std::string(name) + "'");
        if (space != std::string_view::npos) step.seconds = Seconds(Trim(rest.substr(space)), line);
        return step;
    }
    if (command == "type") {
        if (rest.empty()) throw ScriptError(line, "'type' needs the text to type");
        step.kind = Kind::Type;
        // The text was trimmed with its line: blanks inside it are typed, those at either end are
        // not.
        step.text = std::string(rest);
        return step;
    }
    if (command == "else") return noArgument(Kind::Else);
    if (command == "pause") return noArgument(Kind::Pause);
    if (command == "resume") return noArgument(Kind::Resume);
    if (command == "quit") return noArgument(Kind::Quit);
    throw ScriptError(line, "no step named '" + std::string(command) + "'");
}

}  // namespace

Script Script::Parse(std::string_view text) {
    Script script;
    auto& steps = script._steps;
    // The `if`s whose `end` is still to come, innermost last.
    struct Open {
        // Indices, not pointers, because `steps` may move its elements as it grows.
        std::size_t ifStep;
        std::optional<std::size_t> elseStep;
    };
    std::vector<Open> open;
    int line = 0;
    while (!text.empty()) {
        // Counted before blank lines and remarks are skipped, so errors give the line as an editor
        // shows it.
        ++line;
        const auto end = text.find('\n');
        const std::string_view raw = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        const std::string_view trimmed = Trim(raw);
        if (trimmed.empty() || trimmed.front() == '#') continue;
        const auto space = trimmed.find_first_of(" \t");
        const std::string_view command = trimmed.substr(0, space);
        const std::string_view rest =
            space == std::string_view::npos ? std::string_view{} : Trim(trimmed.substr(space));
        if (command == "end") {
            RefuseArgument(command, rest, line);
            if (open.empty()) throw ScriptError(line, "'end' without an 'if'");
            // The step still waiting for its target is the `else` if there is one, otherwise the
            // `if`. Take if, tap, else, quit, end, pause: the steps are 0 if, 1 tap, 2 else, 3
            // quit, 4 pause. The `else` set the jump of step 0 to 3, and `end` sets that of step 2
            // to 4. When nothing follows the `end`, the jump equals the number of steps, which the
            // player takes as the script's end.
            steps[open.back().elseStep.value_or(open.back().ifStep)].jump = steps.size();
            open.pop_back();
            continue;
        }
        ScriptStep step = Step(command, rest, line);
        if (step.kind == ScriptStep::Kind::Else) {
            if (open.empty()) throw ScriptError(line, "'else' without an 'if'");
            if (open.back().elseStep)
                throw ScriptError(line, "a second 'else' for the 'if' of line " +
                                            std::to_string(steps[open.back().ifStep].line));
            // The `else` is not in the list yet, so size() is the index it is about to get and
            // size() + 1 that of the first step of its branch.
            open.back().elseStep = steps.size();
            steps[open.back().ifStep].jump = steps.size() + 1;
        } else if (step.kind == ScriptStep::Kind::IfShown) {
            open.push_back({steps.size(), std::nullopt});
        }
        steps.push_back(std::move(step));
    }
    // An `if` left open would keep jump 0 and send the player back to the start. The innermost one
    // is reported.
    if (!open.empty()) throw ScriptError(steps[open.back().ifStep].line, "'if' without an 'end'");
    return script;
}
