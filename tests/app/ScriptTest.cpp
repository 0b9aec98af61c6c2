/*
 * Checks how script text becomes a flat list of steps, and how a bad script is refused. Branches
 * are not nested in the result: an if or else holds the index of the step to go on from, so a
 * player can walk the list with a single position. Errors are thrown as ScriptError with the line
 * they come from, counted from 1.
 */
#include "app/Script.h"

#include <gmock/gmock.h>

using Kind = ScriptStep::Kind;
using Platform::KeyCode;

namespace {

TEST(Script, ReadsEveryStepWithItsLineAndSkipsCommentsAndBlankLines) {
    const Script script = Script::Parse(
        "# the minute\n"
        "\n"
        "wait 5.5\n"
        "tap Scroll View/Picture/dog\n"
        "  tap 640 360  \n"
        "key right 1.5\n"
        "key backspace\n"
        "type Hola mundo\n"
        "pause\n"
        "resume\r\n"
        "quit");
    const auto& s = script.steps();
    // Stops the test on a wrong count, since the checks below index into the list.
    ASSERT_EQ(s.size(), 9u);
    EXPECT_EQ(s[0].kind, Kind::Wait);
    EXPECT_EQ(s[0].line, 3);
    EXPECT_DOUBLE_EQ(s[0].seconds, 5.5);
    EXPECT_EQ(s[1].kind, Kind::TapOn);
    // Spaces belong to the path. Only a tap followed by two numbers, like the next one, is read as
    // a position.
    EXPECT_EQ(s[1].text, "Scroll View/Picture/dog");
    EXPECT_EQ(s[2].kind, Kind::TapAt);
    EXPECT_EQ(s[2].point, (Platform::Vector2{640, 360}));
    EXPECT_EQ(s[3].kind, Kind::Key);
    EXPECT_EQ(s[3].key, KeyCode::RightArrow);
    EXPECT_DOUBLE_EQ(s[3].seconds, 1.5);
    // Backspace has no KeyCode in the step, and no duration was given, so the seconds stay 0.
    EXPECT_EQ(s[4].key, std::nullopt);
    EXPECT_DOUBLE_EQ(s[4].seconds, 0.0);
    EXPECT_EQ(s[5].kind, Kind::Type);
    EXPECT_EQ(s[5].text, "Hola mundo");
    EXPECT_EQ(s[6].kind, Kind::Pause);
    EXPECT_EQ(s[7].kind, Kind::Resume);
    EXPECT_EQ(s[8].kind, Kind::Quit);
    EXPECT_EQ(s[8].line, 11);
}

TEST(Script, ReadsTheStepsThatWaitForTheApp) {
    const Script script = Script::Parse(
        "wait for PimApp/PimAppUI/LoginPanel or Scroll View/Picture/dog\n"
        "wait for Help\n"
        "tap PimApp/PimAppUI/ActiveSessionPanel/DenyButton if shown\n");
    const auto& s = script.steps();
    ASSERT_EQ(s.size(), 3u);
    EXPECT_EQ(s[0].kind, Kind::WaitFor);
    // The paths are split at the word 'or' standing between spaces, while the space inside 'Scroll
    // View' stays part of its path.
    EXPECT_THAT(s[0].paths, ::testing::ElementsAre("PimApp/PimAppUI/LoginPanel", "Scroll View/Picture/dog"));
    EXPECT_THAT(s[1].paths, ::testing::ElementsAre("Help"));
    EXPECT_EQ(s[2].kind, Kind::TapIfShown);
    // The ending 'if shown' changes the kind of step and is cut from the path.
    EXPECT_EQ(s[2].text, "PimApp/PimAppUI/ActiveSessionPanel/DenyButton");
}

// Each `if` knows where its other branch starts, each `else` where the block ends; an
// `end` leaves no step behind.
TEST(Script, ReadsBranchesOnWhatIsShownNestedOrNot) {
    const Script script = Script::Parse(
        "if shown PimApp/PimAppUI/ActiveSessionPanel/DenyButton or Help\n"  // 0
        "  wait 0.6\n"                                                      // 1
        "  if shown Modes/Home\n"                                           // 2
        "    tap Modes/Home\n"                                              // 3
        "  end\n"
        "else\n"      // 4
        "  wait 1\n"  // 5
        "end\n"
        "quit");  // 6
    const auto& s = script.steps();
    ASSERT_EQ(s.size(), 7u);
    EXPECT_EQ(s[0].kind, Kind::IfShown);
    EXPECT_THAT(s[0].paths, ::testing::ElementsAre("PimApp/PimAppUI/ActiveSessionPanel/DenyButton", "Help"));
    // The step after the else, which is step 4. When nothing is shown the player goes 0, 5, 6;
    // otherwise it runs from 1 to the else at 4 and jumps from there to 6.
    EXPECT_EQ(s[0].jump, 5u);
    EXPECT_EQ(s[2].kind, Kind::IfShown);
    // Without an else of its own the nested if jumps past its end. The next step there is the
    // outer else, which then leads on to 6.
    EXPECT_EQ(s[2].jump, 4u);
    EXPECT_EQ(s[4].kind, Kind::Else);
    EXPECT_EQ(s[4].line, 6);
    EXPECT_EQ(s[4].jump, 6u);
    EXPECT_EQ(s[6].kind, Kind::Quit);
}

// One refused script; the name becomes the test's suffix, so it must be unique and made of letters
// and digits.
struct BadScript {
    const char* name;
    const char* text;
    // Compared with the whole message, so a change of wording in the parser has to be made here
    // too.
    const char* error;
};

class BadScripts : public ::testing::TestWithParam<BadScript> {};

TEST_P(BadScripts, AreRefusedNamingTheLine) {
    try {
        static_cast<void>(Script::Parse(GetParam().text));
        // Reached only when the parser accepts the text. An exception of another type is not
        // caught below and fails the test as well.
        FAIL() << "read a bad script";
    } catch (const ScriptError& e) {
        EXPECT_STREQ(e.what(), GetParam().error);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Lines, BadScripts,
    ::testing::Values(
        BadScript{"UnknownStep", "wait 1\njump 3", "line 2: no step named 'jump'"},
        BadScript{"WaitWithoutNumber", "wait", "line 1: '' is not a number of seconds"},
        BadScript{"NegativeWait", "wait -1", "line 1: '-1' is not a number of seconds"},
        BadScript{"WaitWithWords", "wait 2 s", "line 1: '2 s' is not a number of seconds"},
        BadScript{"TapOnNothing", "tap", "line 1: 'tap' needs a position (x y) or an object's path"},
        BadScript{"UnknownKey", "\n\nkey f1", "line 3: no key named 'f1'"},
        BadScript{"KeyHeldForWords", "key left long", "line 1: 'long' is not a number of seconds"},
        BadScript{"TypeNothing", "type", "line 1: 'type' needs the text to type"},
        BadScript{"PauseWithArgument", "pause 2", "line 1: 'pause' takes nothing after it"},
        BadScript{"WaitForNothing", "wait for",
                  "line 1: 'wait for' needs the path of an object, or paths joined by 'or'"},
        BadScript{"WaitForAnEmptyAlternative", "wait for Help or ",
                  "line 1: 'wait for' needs the path of an object, or paths joined by 'or'"},
        BadScript{"IfWithoutShown", "if Help\nend", "line 1: 'if' is followed by 'shown'"},
        BadScript{"IfShownNothing", "if shown\nend",
                  "line 1: 'if shown' needs the path of an object, or paths joined by 'or'"},
        BadScript{"IfWithoutEnd", "if shown Help\nif shown Modes\nend\nwait 1", "line 1: 'if' without an 'end'"},
        BadScript{"ElseWithoutIf", "wait 1\nelse", "line 2: 'else' without an 'if'"},
        BadScript{"EndWithoutIf", "if shown Help\nend\nend", "line 3: 'end' without an 'if'"},
        BadScript{"SecondElse", "\nif shown Help\nelse\nelse\nend", "line 4: a second 'else' for the 'if' of line 2"},
        BadScript{"EndWithArgument", "if shown Help\nend if", "line 2: 'end' takes nothing after it"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
