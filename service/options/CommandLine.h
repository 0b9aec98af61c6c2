#pragma once

#include "service/options/ServiceOptions.h"

#include <string>
#include <vector>

namespace Service {

// What the command line asks for: a run with these options, the help text, or nothing
// but an error to show.
struct CommandLineResult {
    ServiceOptions options;
    bool showHelp = false;
    std::string error;
};

class CommandLine {
public:
    [[nodiscard]] static CommandLineResult Parse(const std::vector<std::string>& arguments);
    // Every flag with its argument, meaning and default.
    [[nodiscard]] static std::string Help();
};

}  // namespace Service
