/*
 * Fits a 1280 x 720 frame into windows of several shapes and checks the scale, the bars around it
 * and the conversion between pixels and screen coordinates in both directions.
 */
#include "platform/graphics/Viewport.h"

#include <gtest/gtest.h>

using Platform::Vector2;
using Platform::Viewport;

// The smaller of the two side ratios gives the scale. For 640 x 480 these are 0.5 and about 0.67,
// so the frame is 640 x 360 and the 120 spare rows leave a bar of 60 above it.
struct FitCase {
    const char* name;
    int width, height;
    float scale;
    Vector2 origin;  // the frame's upper-left pixel: bars beside or above it
};

class ViewportFit : public ::testing::TestWithParam<FitCase> {};

TEST_P(ViewportFit, ScalesTheFrameToFitAndCentresIt) {
    const FitCase& c = GetParam();
    const Viewport v = Viewport::Fit({1280, 720}, c.width, c.height);
    EXPECT_FLOAT_EQ(v.scale, c.scale);
    EXPECT_EQ(v.origin, c.origin);
    // The frame's corners land on the frame's pixels: y runs down in pixels, up on the screen.
    EXPECT_EQ(v.ToPixels({0, 720}), c.origin);
    EXPECT_EQ(v.ToPixels({1280, 0}), (c.origin + Vector2{1280 * c.scale, 720 * c.scale}));
}

// A window of 1281 leaves one spare column; half of it is 0.5, and the expected origin is the
// whole pixel 0.
INSTANTIATE_TEST_SUITE_P(Windows, ViewportFit,
                         ::testing::Values(FitCase{"Same", 1280, 720, 1.0f, {0, 0}},
                                           FitCase{"HalfSize", 640, 360, 0.5f, {0, 0}},
                                           FitCase{"FourByThree", 640, 480, 0.5f, {0, 60}},
                                           FitCase{"UltraWide", 2560, 720, 1.0f, {640, 0}},
                                           FitCase{"HalfAPixelOfBarsRoundsDown", 1281, 720, 1.0f, {0, 0}},
                                           FitCase{"HighDensity", 2560, 1600, 2.0f, {0, 80}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Viewport, APixelInABarLiesOffTheScreen) {
    const Viewport v = Viewport::Fit({1280, 720}, 640, 480);
    EXPECT_EQ(v.ToScreen({320, 240}), (Vector2{640, 360}));
    // Row 30 is 30 pixels above the frame's top edge at 60, which at scale 0.5 is 60 screen units,
    // so y comes to about 780.
    const Vector2 above = v.ToScreen({320, 30});  // in the bar over the frame
    EXPECT_GT(above.y, 720.0f);
    EXPECT_EQ(v.ToScreen(v.ToPixels({100, 200})), (Vector2{100, 200}));
}
