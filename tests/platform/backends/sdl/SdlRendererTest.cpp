/*
 * Renders DrawLists into small pictures in memory and reads single pixels to check quads,
 * textures, clips and text. Draw makes a new renderer for each picture, so nothing carries over
 * from one to the next. Lists use frame units with y pointing up, while At counts pixel rows from
 * the top, so a low y in the list is a high row in the picture. Commands work in list order, and a
 * DrawClip holds for those after it.
 */
#include "platform/backends/sdl/SdlFonts.h"
#include "platform/backends/sdl/SdlPictureRenderer.h"
#include "support/EngineFixture.h"

#include <gmock/gmock.h>

using namespace Platform;

namespace {

using Rgba = std::array<int, 4>;

// Frames of 1280 x 720 units drawn into small pictures, pixel by pixel.
class Drawing : public Testing::EngineFixture {
protected:
    SdlFonts fonts{SdlFonts::DefaultPath(), engine.log()};

    Texture2D Draw(const DrawList& list, int width, int height) {
        std::string error;
        auto renderer = SdlPictureRenderer::Create(width, height, fonts, error);
        EXPECT_NE(renderer, nullptr) << error;
        return renderer ? renderer->Render(list) : Texture2D{};
    }
    static Rgba At(const Texture2D& t, int x, int y) {
        // Four bytes a pixel, row after row without padding.
        const auto* p = &t.rgba[static_cast<std::size_t>((y * t.width + x) * 4)];
        return {p[0], p[1], p[2], p[3]};
    }
    static DrawQuad Solid(Rect r, Color color) {
        DrawQuad q;
        // The corners go around the edge; listing them in any crossing order would fold the quad
        // over itself.
        q.corners = {r.min, Vector2{r.max.x, r.min.y}, r.max, Vector2{r.min.x, r.max.y}};
        q.color = color;
        return q;
    }
    static int Lit(const Texture2D& t) {
        int lit = 0;
        // Only the red byte is tested, so this counts white and red pixels but would miss green or
        // blue ones.
        for (std::size_t i = 0; i < t.rgba.size(); i += 4) lit += t.rgba[i] > 128 ? 1 : 0;
        return lit;
    }
};

constexpr Rect SCREEN{{0, 0}, {1280, 720}};
constexpr Rgba BLACK{0, 0, 0, 255};
constexpr Rgba WHITE{255, 255, 255, 255};

TEST_F(Drawing, TheFrameFillsTheMiddleAndTheBarsStayBlack) {
    DrawList list;
    list.commands.emplace_back(Solid(SCREEN, Color::White()));
    const auto picture = Draw(list, 64, 48);  // 64 x 36 of frame between bars 6 pixels high
    // The frame covers rows 6 to 41, so the four pixels lie on either side of its two edges.
    EXPECT_EQ(At(picture, 32, 5), BLACK);
    EXPECT_EQ(At(picture, 32, 6), WHITE);
    EXPECT_EQ(At(picture, 0, 41), WHITE);
    EXPECT_EQ(At(picture, 63, 42), BLACK);
}

TEST_F(Drawing, ATurnedQuadCoversItsOwnShapeOnly) {
    DrawList list;
    DrawQuad diamond;
    // At a tenth of the size this is a diamond reaching 20 pixels from its centre at 64, 36. The
    // second pixel checked is 18 across and 18 up from there, 36 in sum, and so outside.
    diamond.corners = {Vector2{640, 160}, Vector2{840, 360}, Vector2{640, 560}, Vector2{440, 360}};
    list.commands.emplace_back(diamond);
    const auto picture = Draw(list, 128, 72);
    EXPECT_EQ(At(picture, 64, 36), WHITE);
    EXPECT_EQ(At(picture, 46, 18), BLACK);  // inside its bounding box, outside the diamond
}

TEST_F(Drawing, ATextureShowsThePartItsQuadAsksForTintedAndBlended) {
    // Two texels: red on the left, blue on the right.
    auto strip = std::make_shared<Texture2D>(Texture2D{2, 1, {255, 0, 0, 255, 0, 0, 255, 255}});
    DrawList list;
    DrawQuad right = Solid({{0, 0}, {640, 720}}, Color::White());
    right.texture = strip;
    right.uv = {{0.5f, 0.0f}, {1.0f, 1.0f}};
    list.commands.emplace_back(right);
    DrawQuad tinted = Solid({{640, 0}, {1280, 720}}, Color{1.0f, 1.0f, 1.0f, 0.5f});
    tinted.texture = strip;
    tinted.uv = {{0.0f, 0.0f}, {0.5f, 1.0f}};
    list.commands.emplace_back(tinted);
    const auto picture = Draw(list, 64, 36);
    EXPECT_EQ(At(picture, 10, 18), (Rgba{0, 0, 255, 255}));
    const Rgba half = At(picture, 50, 18);
    // Half-transparent red over black gives about 128; the tolerance leaves room for rounding.
    EXPECT_NEAR(half[0], 128, 2);
    EXPECT_EQ(half[2], 0);
}

TEST_F(Drawing, AClipCutsWhatFollowsUntilItIsLifted) {
    DrawList list;
    list.commands.emplace_back(DrawClip{Rect{{0, 0}, {640, 720}}});
    list.commands.emplace_back(Solid(SCREEN, Color{1, 0, 0, 1}));
    list.commands.emplace_back(DrawClip{std::nullopt});
    // 100 units are 5 pixels here, so the green strip fills the bottom rows 31 to 35. Its right
    // half shows only because the clip was lifted.
    list.commands.emplace_back(Solid({{0, 0}, {1280, 100}}, Color{0, 1, 0, 1}));
    const auto picture = Draw(list, 64, 36);
    EXPECT_EQ(At(picture, 10, 10), (Rgba{255, 0, 0, 255}));
    EXPECT_EQ(At(picture, 50, 10), BLACK);
    EXPECT_EQ(At(picture, 50, 35), (Rgba{0, 255, 0, 255}));
}

TEST_F(Drawing, TextIsDrawnInsideItsBoxInItsColour) {
    DrawList list;
    DrawText text;
    text.rect = {{0, 0}, {640, 720}};
    text.fontSize = 200;
    text.text = "<color=red>H</color>";
    list.commands.emplace_back(text);
    const auto picture = Draw(list, 128, 72);
    EXPECT_GT(Lit(picture), 50);
    // The box ends at 640 units, which is column 64. ASSERT stops at the first stray pixel instead
    // of reporting thousands.
    for (int y = 0; y < 72; ++y)
        for (int x = 64; x < 128; ++x) ASSERT_EQ(At(picture, x, y), BLACK) << x << "," << y;
    EXPECT_EQ(At(picture, 32, 36)[1], 0);  // red only
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(Drawing, WithoutItsFontTextShowsAsBoxesAndTheLogSaysSo) {
    SdlFonts missing{"/nonexistent/font.ttf", engine.log()};
    EXPECT_FALSE(missing.loaded());
    EXPECT_THAT(log.Texts(),
                ::testing::ElementsAre("Font '/nonexistent/font.ttf' couldn't be read; text shows as boxes"));
    std::string error;
    // Draw would use the fixture's fonts, so the renderer is made here with the missing ones.
    auto renderer = SdlPictureRenderer::Create(128, 72, missing, error);
    ASSERT_NE(renderer, nullptr) << error;
    DrawList list;
    DrawText text;
    text.rect = SCREEN;
    text.fontSize = 200;
    text.text = "ab";
    list.commands.emplace_back(text);
    EXPECT_GT(Lit(renderer->Render(list)), 20);
}

}  // namespace
