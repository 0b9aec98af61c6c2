#include "platform/graphics/TextLayout.h"

#include <gmock/gmock.h>

using namespace Platform;
using ::testing::ElementsAre;

namespace {

TextRun Styled(const char* text, Color color = Color::White()) { return {text, color, false, false}; }

// Every byte 10 pixels wide, lines 20 high.
float Width(const TextRun&, std::string_view text) { return 10.0f * static_cast<float>(text.size()); }

std::vector<TextPiece> Lay(const std::vector<TextRun>& runs, Vector2 box, TextAnchor anchor, bool wrap = true) {
    return TextLayout::Lay(runs, Width, 20.0f, box, anchor, wrap);
}

TEST(TextLayout, WrapsAtSpacesAndDropsTheSpacesAtTheBreak) {
    // "one two" is 70 wide and fits in 80; with " three" it would be 130, so the break falls
    // there.
    const auto pieces = Lay({Styled("one two three")}, {80, 100}, TextAnchor::UpperLeft);
    EXPECT_THAT(pieces, ElementsAre(TextPiece{0, "one two", {0, 0}, 70}, TextPiece{0, "three", {0, 20}, 50}));
}

TEST(TextLayout, AWordWiderThanTheBoxStandsAloneAndOverflows) {
    // "enormous" is 80 wide in a box of 50. It is neither split nor dropped, and "b" moves on to a
    // third line.
    const auto pieces = Lay({Styled("a enormous b")}, {50, 100}, TextAnchor::UpperLeft);
    EXPECT_THAT(pieces, ElementsAre(TextPiece{0, "a", {0, 0}, 10}, TextPiece{0, "enormous", {0, 20}, 80},
                                    TextPiece{0, "b", {0, 40}, 10}));
}

TEST(TextLayout, BreaksAtNewLinesAndKeepsLeadingSpacesThere) {
    const auto pieces = Lay({Styled("ab\n  c")}, {100, 100}, TextAnchor::UpperLeft);
    EXPECT_THAT(pieces, ElementsAre(TextPiece{0, "ab", {0, 0}, 20}, TextPiece{0, "  c", {0, 20}, 30}));
}

TEST(TextLayout, WithoutWrappingALongLineStaysOneLine) {
    const auto pieces = Lay({Styled("one two three")}, {80, 100}, TextAnchor::UpperLeft, false);
    EXPECT_THAT(pieces, ElementsAre(TextPiece{0, "one two three", {0, 0}, 130}));
}

TEST(TextLayout, RunsOnALineFollowOneAnother) {
    // The second run starts at x = 30 because the first run's trailing space counts while the line
    // goes on.
    const auto pieces = Lay({Styled("ab "), Styled("cd", {1, 0, 0, 1})}, {100, 100}, TextAnchor::UpperLeft);
    EXPECT_THAT(pieces, ElementsAre(TextPiece{0, "ab ", {0, 0}, 30}, TextPiece{1, "cd", {30, 0}, 20}));
}

struct AnchorCase {
    const char* name;
    TextAnchor anchor;
    Vector2 firstLine;  // where "ab" of "ab\ncdef" starts in a 100 x 100 box
};

class Anchors : public ::testing::TestWithParam<AnchorCase> {};

TEST_P(Anchors, PlaceTheLinesInTheBox) {
    // The two lines form a block 40 high, so it starts at (100 - 40) / 2 = 30 in the middle and at
    // 60 at the bottom. "ab" is 20 wide and centres at (100 - 20) / 2 = 40.
    const auto pieces = Lay({Styled("ab\ncdef")}, {100, 100}, GetParam().anchor);
    ASSERT_EQ(pieces.size(), 2u);
    EXPECT_EQ(pieces[0].at, GetParam().firstLine);
    // Only y is compared, since each line is aligned by its own width: "cdef" is 40 wide and would
    // centre at 30, not 40.
    EXPECT_EQ(pieces[1].at.y, GetParam().firstLine.y + 20);
}

INSTANTIATE_TEST_SUITE_P(Labels, Anchors,
                         ::testing::Values(AnchorCase{"UpperLeft", TextAnchor::UpperLeft, {0, 0}},
                                           AnchorCase{"UpperCenter", TextAnchor::UpperCenter, {40, 0}},
                                           AnchorCase{"MiddleLeft", TextAnchor::MiddleLeft, {0, 30}},
                                           AnchorCase{"MiddleCenter", TextAnchor::MiddleCenter, {40, 30}},
                                           AnchorCase{"LowerCenter", TextAnchor::LowerCenter, {40, 60}}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
