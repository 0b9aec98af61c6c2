/*
 * Checks how the app's arguments become a CommandLine, and in what words a bad line is refused.
 * Good lines go through the Parse helper and have their fields compared. Bad ones are a table of
 * Refused cases run by one parameterized test, which expects a std::invalid_argument with exactly
 * the message given. A new refusal needs just a new row.
 */
#include "app/CommandLine.h"

#include <gmock/gmock.h>

#include <vector>

namespace {

CommandLine Parse(std::vector<const char*> arguments) { return CommandLine::Parse(arguments); }

TEST(CommandLine, NothingMeansTheWindow) {
    const CommandLine line = Parse({});
    EXPECT_FALSE(line.help);
    EXPECT_FALSE(line.headless);
    EXPECT_FALSE(line.offline);
    EXPECT_FALSE(line.script);
    EXPECT_FALSE(line.screenshot);
}

TEST(CommandLine, TakesAScriptAndAScreenshotAtATime) {
    // The values come back as paths and as a number: "7.5" is read as 7.5.
    const CommandLine line = Parse({"--headless", "--script", "play.txt", "--screenshot", "frame.png", "--at", "7.5"});
    EXPECT_TRUE(line.headless);
    EXPECT_EQ(line.script, std::filesystem::path("play.txt"));
    EXPECT_EQ(line.screenshot, std::filesystem::path("frame.png"));
    EXPECT_DOUBLE_EQ(line.at, 7.5);
    // A value may also follow an equals sign.
    EXPECT_EQ(Parse({"--script=play.txt"}).script, std::filesystem::path("play.txt"));
    EXPECT_TRUE(Parse({"--help"}).help);
    // Asking for help wins over an argument that would be refused by itself.
    EXPECT_TRUE(Parse({"--help", "--fullscreen"}).help);
    EXPECT_TRUE(Parse({"--offline", "--headless"}).offline);
    // Pins the first line of the usage text and leaves the rest free.
    EXPECT_THAT(CommandLine::Usage(),
                ::testing::StartsWith(
                    "usage: pimapp [--headless] [--offline] [--script FILE] [--screenshot FILE.png --at SECONDS]\n"));
}

// `name` becomes the instance's name, so it has to be unique and hold letters and digits only.
struct Refused {
    const char* name;
    std::vector<const char*> arguments;
    const char* why;
};

class RefusedLines : public ::testing::TestWithParam<Refused> {};

TEST_P(RefusedLines, SayWhatIsWrong) {
    try {
        static_cast<void>(Parse(GetParam().arguments));
        // Reached when Parse returns instead of throwing.
        FAIL() << "took a bad command line";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), GetParam().why);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Arguments, RefusedLines,
    ::testing::Values(
        Refused{"Unknown", {"--fullscreen"}, "unknown argument '--fullscreen'"},
        Refused{"ScriptWithoutFile", {"--script"}, "--script needs a value"},
        Refused{"EmptyFile", {"--script", ""}, "--script needs a value"},
        Refused{"EmptyFileAfterEquals", {"--script="}, "--script needs a value"},
        Refused{"SwitchWithValue", {"--headless=yes"}, "--headless takes no value"},
        Refused{"ScreenshotWithoutTime", {"--screenshot", "a.png"}, "--screenshot needs --at SECONDS"},
        Refused{"TimeWithoutScreenshot", {"--at", "3"}, "--at goes with --screenshot FILE.png"},
        Refused{"NegativeTime", {"--screenshot", "a.png", "--at", "-1"}, "--at needs a number of seconds, not '-1'"},
        Refused{
            "WordsForTime", {"--screenshot", "a.png", "--at", "soon"}, "--at needs a number of seconds, not 'soon'"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
