#include "app/CommandLine.h"

#include <charconv>
#include <cmath>
#include <string_view>

CommandLine CommandLine::Parse(std::span<const char* const> arguments) {
    CommandLine line;
    bool atGiven = false;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string_view argument = arguments[i];
        const auto value = [&]() -> std::string_view {
            if (i + 1 >= arguments.size() || std::string_view(arguments[i + 1]).empty())
                throw std::invalid_argument(std::string(argument) + " needs a value");
            return arguments[++i];
        };
        if (argument == "--help" || argument == "-h") {
            line.help = true;
        } else if (argument == "--headless") {
            line.headless = true;
        } else if (argument == "--offline") {
            line.offline = true;
        } else if (argument == "--script") {
            line.script = std::filesystem::path(value());
        } else if (argument == "--screenshot") {
            line.screenshot = std::filesystem::path(value());
        } else if (argument == "--at") {
            const std::string_view text = value();
            const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), line.at);
            if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(line.at) || line.at < 0.0)
                throw std::invalid_argument("--at needs a number of seconds, not '" + std::string(text) + "'");
            atGiven = true;
        } else {
            throw std::invalid_argument("unknown argument '" + std::string(argument) + "'");
        }
    }
    if (line.screenshot && !atGiven) throw std::invalid_argument("--screenshot needs --at SECONDS");
    if (atGiven && !line.screenshot) throw std::invalid_argument("--at goes with --screenshot FILE.png");
    return line;
}

std::string CommandLine::Usage() {
    return "usage: pimapp [--headless] [--offline] [--script FILE] [--screenshot FILE.png --at SECONDS]\n"
           "\n"
           "  (nothing)            the app in a window, from its first scene; headless when there is no display\n"
           "  --headless           no window and no devices; without a script it plays the scripted road\n"
           "  --offline            the maker's service is out of reach: the app takes its offline road\n"
           "  --script FILE        plays the input steps of FILE (see the README), then ends; fails on a step\n"
           "                       that cannot be done\n"
           "  --screenshot FILE.png --at SECONDS\n"
           "                       runs headless and writes the frame shown SECONDS after the start as a PNG\n"
           "  --help               this text\n"
           "\n"
           "SIGINT and SIGTERM quit the app as closing its window does (the exit code is then 128 + the signal).\n";
}
