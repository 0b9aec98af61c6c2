/*
 * Draws objects that carry sprites, labels, sliders and particles, and compares the quads and
 * texts with numbers worked out by hand. The place comes from the transforms of an object and its
 * parents, the size from its widget, and the rectangle lies centred on the object. Sprites use an
 * atlas whose picture is written into the resource folder for each test, so they pass through the
 * texture store and the decoder. Objects under a canvas belong to the canvas painter, which the
 * last test pins down.
 */
#include "platform/animation/ParticleSystem.h"
#include "platform/graphics/PngCodec.h"
#include "platform/render/SceneDrawing.h"
#include "platform/render/TextureStore.h"
#include "platform/render/WidgetPainter.h"
#include "platform/toolkit/Canvas.h"
#include "platform/toolkit/Image.h"
#include "platform/widgets/ScrollView.h"
#include "platform/widgets/Slider.h"
#include "platform/widgets/SpriteWidget.h"
#include "platform/widgets/WidgetLabel.h"
#include "platform/widgets/WidgetPanel.h"
#include "support/EngineFixture.h"

#include <gmock/gmock.h>

#include <filesystem>

using namespace Platform;

namespace {

class WidgetPainting : public Testing::EngineFixture {
protected:
    std::shared_ptr<SpriteAtlas> atlas = MakeAtlas();

    // A 40 x 10 picture with two 10 x 10 sprites side by side at x 10 and 20.
    std::shared_ptr<SpriteAtlas> MakeAtlas() {
        std::filesystem::create_directories(resourceDir.path() / "sprites");
        Texture2D picture{40, 10, std::vector<std::uint8_t>(40 * 10 * 4, 200)};
        std::string error;
        EXPECT_TRUE(PngCodec::Write(resourceDir.path() / "sprites/strip.png", picture, error)) << error;
        // The atlas names its picture as a resource, without .png, so the file has to lie in the
        // resource folder by the time a scene is drawn.
        return std::make_shared<SpriteAtlas>(
            SpriteAtlas::Description{"sprites/strip", {{"a", 10, 0, 10, 10}, {"b", 20, 0, 10, 10}}});
    }
    // The position is relative to the parent, or to the scene where the parent is null.
    GameObject& At(const std::string& name, GameObject* parent, Vector2 at) {
        auto& o = engine.CreateObject(name, parent);
        o.transform().localPosition = {at.x, at.y, 0};
        return o;
    }
    // The name is set last, when the atlas it belongs to is in place. A refused name fails here
    // rather than later as an odd quad. The widget is returned so that a test can change it
    // afterwards.
    SpriteWidget& Sprite(GameObject& o, const std::string& name, Vector2 size) {
        auto& w = o.AddComponent<SpriteWidget>();
        w.atlas = atlas;
        w.size = size;
        EXPECT_TRUE(w.SetSpriteName(name));
        return w;
    }
    std::vector<DrawQuad> Quads() {
        std::vector<DrawQuad> out;
        for (const auto& c : DrawScene(engine).commands)
            if (const auto* q = std::get_if<DrawQuad>(&c)) out.push_back(*q);
        return out;
    }
};

TEST_F(WidgetPainting, ASpriteShowsItsPartOfTheAtlasWhereTheScrollViewHasMovedIt) {
    auto& view = At("View", nullptr, {0, 0});
    auto& scroll = view.AddComponent<ScrollView>();
    scroll.viewWidth = 1280;
    scroll.contentWidth = 3000;
    scroll.SetScrollX(100);
    Sprite(At("Dog", &view, {300, 200}), "b", {40, 20});
    const auto quads = Quads();
    ASSERT_EQ(quads.size(), 1u);
    // Scrolling by 100 moves the dog from x 300 to 200. Its 40 x 20 units about (200, 200) then
    // start at (180, 190).
    EXPECT_EQ(quads[0].corners[0], (Vector2{180, 190}));
    EXPECT_EQ(quads[0].corners[2], (Vector2{220, 210}));
    // Sprite "b" takes pixels 20 to 30 of a picture 40 wide: 20 / 40 = 0.5 and 30 / 40 = 0.75. It
    // has the picture's full height, hence 0 to 1.
    EXPECT_EQ(quads[0].uv, (Rect{{0.5f, 0.0f}, {0.75f, 1.0f}}));
    ASSERT_NE(quads[0].texture, nullptr);
    EXPECT_EQ(quads[0].texture->width, 40);
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(WidgetPainting, WhatsMissingShowsAsThePlaceholderInTheWidgetsPlace) {
    // The name is accepted with the good atlas, which is then swapped for one that knows the
    // sprite too but whose picture doesn't exist. Only the picture is missing.
    Sprite(At("Gone", nullptr, {100, 100}), "a", {40, 20}).atlas =
        std::make_shared<SpriteAtlas>(SpriteAtlas::Description{"sprites/gone", {{"a", 10, 0, 10, 10}}});
    At("NoAtlas", nullptr, {300, 100}).AddComponent<SpriteWidget>().size = {40, 20};
    const auto quads = Quads();
    ASSERT_EQ(quads.size(), 2u);
    for (const auto& quad : quads) {
        EXPECT_EQ(quad.texture, TextureStore::Placeholder());
        // The placeholder is shown whole. The sprite's own part, a quarter of the strip, would cut
        // a piece out of it.
        EXPECT_EQ(quad.uv, (Rect{{0, 0}, {1, 1}}));
        EXPECT_EQ(quad.corners[2] - quad.corners[0], (Vector2{40, 20}));
    }
    // Just the picture that failed to load is logged; a widget without an atlas gets its
    // placeholder silently.
    EXPECT_THAT(
        log.Texts(),
        ::testing::ElementsAre("Picture 'sprites/gone' couldn't be loaded: no such resource; a placeholder stands in"));
}

TEST_F(WidgetPainting, AnimationsTurnAndMirrorTheSpriteAboutItsCentre) {
    auto& dog = At("Dog", nullptr, {100, 100});
    Sprite(dog, "a", {40, 20});
    dog.transform().localEulerAngles.z = 90.0f;
    dog.transform().localScale = {-1.0f, 1.0f, 1.0f};
    const auto quads = Quads();
    ASSERT_EQ(quads.size(), 1u);
    // Mirrored (the lower-left corner is on the right), then turned a quarter counter-clockwise.
    EXPECT_EQ(quads[0].corners[0], (Vector2{110, 120}));
    // From the centre this corner is (20, -10). Mirroring makes it (-20, -10), and the turn from
    // (x, y) to (-y, x) makes it (10, -20). Turning before mirroring would end at (90, 120).
    EXPECT_EQ(quads[0].corners[1], (Vector2{110, 80}));
}

TEST_F(WidgetPainting, APanelsAlphaFadesEverythingBelowItAndNoneHidesIt) {
    auto& tip = At("Tip", nullptr, {50, 50});
    auto& panel = tip.AddComponent<WidgetPanel>();
    panel.SetAlpha(0.5f);
    Sprite(tip, "a", {10, 10});
    auto& child = At("Label", &tip, {0, 0});
    // The label takes its rectangle from the widget beside it: 100 x 40 about (50, 50) is (0, 30)
    // to (100, 70).
    child.AddComponent<Widget>().size = {100, 40};
    child.AddComponent<WidgetLabel>().text = "Perro";
    const auto commands = DrawScene(engine).commands;
    ASSERT_EQ(commands.size(), 2u);
    EXPECT_FLOAT_EQ(std::get<DrawQuad>(commands[0]).color.a, 0.5f);
    const auto& text = std::get<DrawText>(commands[1]);
    EXPECT_EQ(text.text, "Perro");
    // The panel's alpha multiplies the label colour's own instead of replacing it.
    EXPECT_FLOAT_EQ(text.color.a, 0.5f * WidgetPainter::LABEL_COLOR.a);
    EXPECT_EQ(text.fontSize, 22);  // 0.55 of its 40 units
    EXPECT_EQ(text.rect, (Rect{{0, 30}, {100, 70}}));
    panel.SetAlpha(0.0f);
    // At alpha 0 no commands are left at all, rather than commands with invisible colours.
    EXPECT_THAT(DrawScene(engine).commands, ::testing::IsEmpty());
}

TEST_F(WidgetPainting, ASliderFillsItsTrackFromTheLeftByItsValue) {
    auto& bar = At("Bar", nullptr, {100, 50});
    bar.AddComponent<Widget>().size = {80, 10};
    bar.AddComponent<Slider>().SetValue(0.25f);
    const auto quads = Quads();
    // The track comes first, or it would cover the fill. It is 80 x 10 about (100, 50), so it
    // starts at (60, 45); a value of 0.25 fills 20 of the 80 units, up to x 80.
    ASSERT_EQ(quads.size(), 2u);
    EXPECT_EQ(quads[0].color, WidgetPainter::SLIDER_TRACK);
    EXPECT_EQ(quads[0].corners[0], (Vector2{60, 45}));
    EXPECT_EQ(quads[1].color, WidgetPainter::SLIDER_FILL);
    EXPECT_EQ(quads[1].corners[0], (Vector2{60, 45}));
    EXPECT_EQ(quads[1].corners[2], (Vector2{80, 55}));
}

TEST_F(WidgetPainting, ParticlesFlyFromWhereTheyWereBornAndFadeWithAge) {
    auto& creature = At("Creature", nullptr, {200, 100});
    auto& sparkles = At("Sparkles", &creature, {10, 20});
    auto& particles = sparkles.AddComponent<ParticleSystem>();
    // No steady stream, just one particle at time 0 that stands still: one quad whose place can be
    // told exactly.
    particles.main.rateOverTime = 0;
    particles.main.bursts = {{0.0f, 1}};
    particles.main.startSpeed = 0;
    particles.main.startSize = 8;
    particles.main.startLifetime = 1.0f;
    particles.main.startColor = {1, 1, 0, 1};
    particles.Play();
    // The burst at time 0 is born in Play itself, before any time is simulated.
    ASSERT_EQ(particles.particleCount(), 1);
    particles.Simulate(0.25f);
    const auto quads = Quads();
    ASSERT_EQ(quads.size(), 1u);
    // The creature's (200, 100) plus the sparkles' (10, 20).
    EXPECT_EQ((quads[0].corners[0] + quads[0].corners[2]) * 0.5f, (Vector2{210, 120}));
    EXPECT_EQ(quads[0].corners[2] - quads[0].corners[0], (Vector2{8, 8}));
    // After 0.25 of a life of 1.0 the alpha is down to 1 - 0.25. The size above has not changed
    // with age.
    EXPECT_FLOAT_EQ(quads[0].color.a, 0.75f);
}

TEST_F(WidgetPainting, ObjectsUnderACanvasAreTheCanvassToDraw) {
    auto& canvas = engine.CreateObject("Canvas");
    canvas.AddComponent<Toolkit::Canvas>();
    auto& image = engine.CreateObject("Image", &canvas);
    image.AddComponent<Toolkit::Image>();
    image.transform().localPosition = {500, 500, 0};
    // The object now carries both a toolkit image and a sprite, so either painter could claim it.
    // Two quads would mean that both did.
    Sprite(image, "a", {10, 10});
    const auto quads = Quads();
    ASSERT_EQ(quads.size(), 1u);
    EXPECT_EQ(quads[0].texture, nullptr);  // the toolkit's image, not the sprite
}

}  // namespace
