#pragma once

#include <algorithm>
#include <functional>
#include <iterator>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace Platform {

// One row of a program's option table: "--name VALUE" or "--name=VALUE", or a switch
// when it has no argument word.
template <class Options>
struct CommandLineOption {
    std::string_view name;
    // The value's word in the help ("N", "FILE"); empty for a switch.
    std::string_view argument = {};
    std::string_view meaning;
    // The default the help shows; none is shown without it.
    std::function<std::string(const Options&)> shownDefault = {};
    // Takes the value (empty for a switch) into the options; false when it is unusable.
    std::function<bool(Options&, std::string_view)> apply;
    // What a usable value is, for a program that words its refusals so ("a number of seconds").
    std::string_view expected = {};
};

// Why a command line was not taken; each program words it its own way.
struct CommandLineFault {
    enum class Kind { UnknownOption, MissingValue, ValueForASwitch, UnusableValue };
    Kind kind;
    std::string option;  // as written, without "=VALUE"
    std::string value;
    std::string_view argument;  // the option's row, for the words
    std::string_view expected;
};

struct CommandLineReading {
    bool help = false;
    std::optional<CommandLineFault> fault;
};

// Reads `arguments` (without the program's name) into `options`, in order, by `table`.
// "--help" or "-h" asks for the help and ends the reading, since what follows is not meant
// to run; an empty value is no value.
template <class Options, class Arguments>
CommandLineReading ReadCommandLine(std::span<const CommandLineOption<Options>> table, const Arguments& arguments,
                                   Options& options) {
    using Kind = CommandLineFault::Kind;
    CommandLineReading reading;
    const auto end = std::end(arguments);
    for (auto at = std::begin(arguments); at != end; ++at) {
        std::string_view name = *at;
        if (name == "--help" || name == "-h") {
            reading.help = true;
            return reading;
        }
        std::optional<std::string_view> value;
        if (const std::size_t equals = name.find('='); equals != std::string_view::npos) {
            value = name.substr(equals + 1);
            name = name.substr(0, equals);
        }
        const auto row = std::find_if(table.begin(), table.end(), [&](const auto& o) { return o.name == name; });
        const auto refuse = [&](Kind kind) {
            const bool known = row != table.end();
            reading.fault = CommandLineFault{kind, std::string(name), std::string(value.value_or("")),
                                             known ? row->argument : "", known ? row->expected : ""};
            return reading;
        };
        if (row == table.end()) return refuse(Kind::UnknownOption);
        if (row->argument.empty()) {
            if (value) return refuse(Kind::ValueForASwitch);
        } else {
            if (!value && std::next(at) != end) value = *++at;
            if (!value || value->empty()) return refuse(Kind::MissingValue);
        }
        if (!row->apply(options, value.value_or(""))) return refuse(Kind::UnusableValue);
    }
    return reading;
}

// One line of a help text: `head` from the third column, `meaning` from `column` (a space
// after a longer head), the meaning's own further lines indented as far.
[[nodiscard]] std::string CommandLineHelpLine(std::string_view head, std::string_view meaning, std::size_t column);

// The table's help lines, with the defaults of a default-made Options, then --help's own.
template <class Options>
std::string CommandLineHelp(std::span<const CommandLineOption<Options>> table, std::size_t column) {
    const Options defaults{};
    std::string text;
    for (const auto& row : table) {
        std::string head(row.name);
        if (!row.argument.empty()) head.append(" ").append(row.argument);
        std::string meaning(row.meaning);
        if (row.shownDefault) meaning += " (default: " + row.shownDefault(defaults) + ")";
        text += CommandLineHelpLine(head, meaning, column);
    }
    return text + CommandLineHelpLine("--help", "this text", column);
}

}  // namespace Platform
