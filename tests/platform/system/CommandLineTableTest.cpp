/*
 * Checks a reader that matches arguments against a table of option rows and applies them to a
 * caller's struct, and the help text built from the same rows. Picked plays that struct and also
 * logs which rows were applied. Reading ends at the first help request or fault, and a fault tells
 * its kind, the option and value as given, and what the row says about its argument.
 */
#include "platform/system/CommandLineTable.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Platform::CommandLineFault;

struct Picked {
    bool loud = false;
    std::string name = "anon";
    int count = 1;
    // Names of the rows whose apply ran, in order; count notes itself even when it then refuses
    // the value.
    std::vector<std::string> taken;
};

using Row = Platform::CommandLineOption<Picked>;

const std::vector<Row>& Table() {
    static const std::vector<Row> table = {
        {.name = "--loud",
         .meaning = "speaks up",
         .apply = [](Picked& p, std::string_view) { return (p.taken.push_back("loud"), p.loud = true); }},
        {.name = "--name",
         .argument = "WHO",
         .meaning = "who it is",
         .shownDefault = [](const Picked& p) { return p.name; },
         .apply = [](Picked& p, std::string_view v) { return (p.taken.push_back("name"), p.name = v, true); }},
        {.name = "--count",
         .argument = "N",
         .meaning = "how many,\nat most nine",
         .apply =
             [](Picked& p, std::string_view v) {
                 p.taken.push_back("count");
                 // The comma expression yields true after the assignment. Without it, the digit 0
                 // would make the whole condition false and be refused.
                 return v.size() == 1 && v[0] >= '0' && v[0] <= '9' && (p.count = v[0] - '0', true);
             },
         .expected = "a digit"},
    };
    return table;
}

Platform::CommandLineReading Read(const std::vector<std::string>& arguments, Picked& picked) {
    return Platform::ReadCommandLine(std::span<const Row>(Table()), arguments, picked);
}

TEST(CommandLineTable, TakesSwitchesAndValuesInBothSpellingsInOrder) {
    Picked picked;
    // The --loud after --name is its value, not the switch, so taken holds loud once. The last
    // argument is split at its first equals sign, and the later name wins.
    const auto reading = Read({"--count=7", "--loud", "--name", "--loud", "--name=a=b"}, picked);
    EXPECT_FALSE(reading.help);
    EXPECT_FALSE(reading.fault);
    EXPECT_TRUE(picked.loud);
    EXPECT_EQ(picked.name, "a=b");
    EXPECT_EQ(picked.count, 7);
    EXPECT_EQ(picked.taken, (std::vector<std::string>{"count", "loud", "name", "name"}));
}

TEST(CommandLineTable, HelpEndsTheReadingWhereItStands) {
    for (const char* help : {"--help", "-h"}) {
        Picked picked;
        const auto reading = Read({"--loud", help, "--bogus", "--count", "x"}, picked);
        EXPECT_TRUE(reading.help) << help;
        EXPECT_FALSE(reading.fault) << help;
        EXPECT_EQ(picked.taken, std::vector<std::string>{"loud"}) << help;
    }
    Picked picked;
    // Turned round, the unknown option comes first and is reported as a fault.
    EXPECT_TRUE(Read({"--bogus", "--help"}, picked).fault);
}

struct Refused {
    // Also the end of the test's name, so it must be unique and made of letters and digits.
    const char* name;
    std::vector<std::string> arguments;
    CommandLineFault::Kind kind;
    const char* option;
    const char* value;
    const char* argument;
};

class CommandLineRefusal : public testing::TestWithParam<Refused> {};

TEST_P(CommandLineRefusal, NamesTheFaultAndTheOptionsRow) {
    const auto& refused = GetParam();
    Picked picked;
    const auto reading = Read(refused.arguments, picked);
    ASSERT_TRUE(reading.fault);
    EXPECT_EQ(reading.fault->kind, refused.kind);
    EXPECT_EQ(reading.fault->option, refused.option);
    EXPECT_EQ(reading.fault->value, refused.value);
    EXPECT_EQ(reading.fault->argument, refused.argument);
}

using Kind = CommandLineFault::Kind;

// An empty value counts as missing in both spellings, while 12 is present but refused by the row's
// apply, which takes one digit.
INSTANTIATE_TEST_SUITE_P(
    Lines, CommandLineRefusal,
    testing::Values(Refused{"Unknown", {"--quiet"}, Kind::UnknownOption, "--quiet", "", ""},
                    Refused{"UnknownWithValue", {"--quiet=yes"}, Kind::UnknownOption, "--quiet", "yes", ""},
                    Refused{"NotAnOption", {"name"}, Kind::UnknownOption, "name", "", ""},
                    Refused{"ValueLast", {"--name"}, Kind::MissingValue, "--name", "", "WHO"},
                    Refused{"EmptyValue", {"--name", ""}, Kind::MissingValue, "--name", "", "WHO"},
                    Refused{"EmptyAfterEquals", {"--name="}, Kind::MissingValue, "--name", "", "WHO"},
                    Refused{"ValueForASwitch", {"--loud=yes"}, Kind::ValueForASwitch, "--loud", "yes", ""},
                    Refused{"Unusable", {"--count", "12"}, Kind::UnusableValue, "--count", "12", "N"},
                    Refused{"UnusableAfterEquals", {"--count=x"}, Kind::UnusableValue, "--count", "x", "N"}),
    [](const auto& info) { return std::string(info.param.name); });

// The first fault ends the reading: what follows is not taken.
TEST(CommandLineTable, AnUnusableValueEndsTheReadingWithWhatWasExpected) {
    Picked picked;
    const auto reading = Read({"--count", "x", "--loud"}, picked);
    ASSERT_TRUE(reading.fault);
    EXPECT_EQ(reading.fault->expected, "a digit");
    EXPECT_FALSE(picked.loud);
}

TEST(CommandLineTable, HelpListsEveryRowWithItsDefaultAndItsFurtherLinesIndented) {
    // Meanings start after 14 characters: two spaces, the ten of --name WHO and two more. The
    // --help line comes from CommandLineHelp, as the table has no such row.
    EXPECT_EQ(Platform::CommandLineHelp(std::span<const Row>(Table()), 14),
              "  --loud      speaks up\n"
              "  --name WHO  who it is (default: anon)\n"
              "  --count N   how many,\n"
              "              at most nine\n"
              "  --help      this text\n");
    // The indented option text is already 12 characters long, beyond the 8 asked for, so a single
    // space parts it from its meaning.
    EXPECT_EQ(Platform::CommandLineHelpLine("--name WHO", "who", 8), "  --name WHO who\n");
}

}  // namespace
