#pragma once

#include <filesystem>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>

// What pimapp was asked to do.
struct CommandLine {
    bool help = false;
    bool headless = false;
    bool offline = false;  // the service settings point where nothing answers
    std::optional<std::filesystem::path> script;
    std::optional<std::filesystem::path> screenshot;
    double at = 0.0;  // seconds from the start, with a screenshot

    // Throws std::invalid_argument, saying what is wrong, for arguments it cannot take.
    [[nodiscard]] static CommandLine Parse(std::span<const char* const> arguments);
    [[nodiscard]] static std::string Usage();
};
