/*
 * Parses marked-up strings from a table and compares the whole list of styled runs, so a run split
 * or merged differently fails too. Tags that are understood vanish from the text and change the
 * style of what follows; tags that are not stay in the text as written.
 */
#include "platform/graphics/TextMarkup.h"

#include <gmock/gmock.h>

using Platform::Color;
using Platform::TextMarkup;
using Platform::TextRun;

namespace {

// Differs from the colours the tags set, so a run shows whether it fell back to the colour given
// to Parse.
constexpr Color BASE{0.2f, 0.2f, 0.2f, 1.0f};
constexpr Color CYAN{0.0f, 1.0f, 1.0f, 1.0f};
constexpr Color RED{1.0f, 0.0f, 0.0f, 1.0f};

struct MarkupCase {
    const char* name;
    const char* text;
    // The third value of a run is set by <b> and the fourth by <i>; where left out, the style is
    // expected to be off.
    std::vector<TextRun> runs;
};

class Markup : public ::testing::TestWithParam<MarkupCase> {};

TEST_P(Markup, SplitsTheTextIntoStyledRuns) { EXPECT_EQ(TextMarkup::Parse(GetParam().text, BASE), GetParam().runs); }

INSTANTIATE_TEST_SUITE_P(
    Texts, Markup,
    ::testing::Values(
        MarkupCase{"Plain", "Hola", {{"Hola", BASE}}}, MarkupCase{"Empty", "", {}},
        MarkupCase{"NamedColour", "<color=cyan>Application pause True</color>", {{"Application pause True", CYAN}}},
        MarkupCase{"HexColourInside", "a <color=#FF0000>b</color> c", {{"a ", BASE}, {"b", RED}, {" c", BASE}}},
        MarkupCase{"HexWithAlpha", "<color=#FF000080>x</color>", {{"x", {1.0f, 0.0f, 0.0f, 128.0f / 255.0f}}}},
        MarkupCase{"Nested", "<b>a<color=red>b</color></b>c", {{"a", BASE, true}, {"b", RED, true}, {"c", BASE}}},
        MarkupCase{"Italic", "<i>x</i>", {{"x", BASE, false, true}}},
        MarkupCase{"UnclosedStaysOpen", "<color=red>x", {{"x", RED}}},
        MarkupCase{"UnknownTagShownAsWritten", "<size=3>x</size>", {{"<size=3>x</size>", BASE}}},
        MarkupCase{"BadColourShownAsWritten", "<color=#12>x</color>", {{"<color=#12>x</color>", BASE}}},
        MarkupCase{"StrayClosingTagShownAsWritten", "x</b>", {{"x</b>", BASE}}},
        MarkupCase{"MismatchedClosingTagShownAsWritten", "<b>x</i>", {{"x</i>", BASE, true}}},
        MarkupCase{"LessThanWithoutTag", "1 < 2", {{"1 < 2", BASE}}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
