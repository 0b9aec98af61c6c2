/*
 * Turns the program's arguments into a CommandLine, or throws std::invalid_argument with a message
 * for the user. One option table serves both Parse and the help text, so names and meanings are
 * written once. Rules that concern a single value sit in the table's apply functions, while the
 * rule that ties --screenshot to --at is checked in Parse after everything is read.
 */
#include "app/CommandLine.h"

#include "platform/system/CommandLineTable.h"

#include <charconv>
#include <cmath>
#include <string_view>
#include <vector>

namespace {

// The reading notes --at apart, since it is refused without --screenshot.
struct Reading {
    CommandLine line;
    // Needed because line.at is a plain number and cannot tell a given time from its default.
    bool atGiven = false;
};

using Option = Platform::CommandLineOption<Reading>;
using Fault = Platform::CommandLineFault;

// Where the meanings begin in the usage text.
constexpr std::size_t COLUMN = 25;

// The whole text must be a number: "1.5" passes, "1.5s" leaves a rest and fails. from_chars also
// reads "inf" and "nan", hence the finite check. A refused "-1" has already been written to
// `seconds`, so use the value only when this returns true.
bool ReadSeconds(std::string_view text, double& seconds) {
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), seconds);
    return ec == std::errc() && end == text.data() + text.size() && std::isfinite(seconds) && seconds >= 0.0;
}

// An apply function returns whether it accepted the value. The switches and file options always
// do, so only --at can refuse, and only it has an `expected` text.
const std::vector<Option>& Options() {
    static const std::vector<Option> options = {
        {.name = "--headless",
         .meaning = "no window and no devices; without a script it plays the scripted road",
         .apply = [](Reading& r, std::string_view) { return r.line.headless = true; }},
        {.name = "--offline",
         .meaning = "the maker's service is out of reach: the app takes its offline road",
         .apply = [](Reading& r, std::string_view) { return r.line.offline = true; }},
        {.name = "--script",
         .argument = "FILE",
         .meaning = "plays the input steps of FILE (see the README), then ends; fails on a step\n"
                    "that cannot be done",
         .apply = [](Reading& r, std::string_view file) { return (r.line.script = file, true); }},
        {.name = "--screenshot",
         .argument = "FILE.png",
         .meaning = "runs headless and writes the frame shown at --at as a PNG",
         .apply = [](Reading& r, std::string_view file) { return (r.line.screenshot = file, true); }},
        {.name = "--at",
         .argument = "SECONDS",
         .meaning = "with --screenshot: the frame's time, in seconds from the start",
         .apply = [](Reading& r, std::string_view text) { return r.atGiven = ReadSeconds(text, r.line.at); },
         .expected = "a number of seconds"},
    };
    return options;
}

std::string Refusal(const Fault& fault) {
    switch (fault.kind) {
        case Fault::Kind::UnknownOption: return "unknown argument '" + fault.option + "'";
        case Fault::Kind::MissingValue: return fault.option + " needs a value";
        case Fault::Kind::ValueForASwitch: return fault.option + " takes no value";
        // Leaves the switch for the shared ending, which gives for example "--at needs a number of
        // seconds, not 'soon'".
        case Fault::Kind::UnusableValue: break;
    }
    return fault.option + " needs " + std::string(fault.expected) + ", not '" + fault.value + "'";
}

}  // namespace

CommandLine CommandLine::Parse(std::span<const char* const> arguments) {
    Reading reading;
    const auto read = Platform::ReadCommandLine(std::span<const Option>(Options()), arguments, reading);
    CommandLine& line = reading.line;
    line.help = read.help;
    // Help comes before any complaint, so a command line that asks for it is never refused, even
    // with a fault or an unpaired option beside it.
    if (read.help) return line;
    if (read.fault) throw std::invalid_argument(Refusal(*read.fault));
    if (line.screenshot && !reading.atGiven) throw std::invalid_argument("--screenshot needs --at SECONDS");
    if (reading.atGiven && !line.screenshot) throw std::invalid_argument("--at goes with --screenshot FILE.png");
    return line;
}

// The first line is written by hand, so a new option has to be added there as well as to
// Options().
std::string CommandLine::Usage() {
    return "usage: pimapp [--headless] [--offline] [--script FILE] [--screenshot FILE.png --at SECONDS]\n\n" +
           Platform::CommandLineHelpLine(
               "(nothing)", "the app in a window, from its first scene; headless when there is no display", COLUMN) +
           Platform::CommandLineHelp(std::span<const Option>(Options()), COLUMN) +
           "\nSIGINT and SIGTERM quit the app as closing its window does (the exit code is then 128 + the signal).\n";
}
