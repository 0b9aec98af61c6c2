/*
 * Builds small canvases in a test engine and checks the list of commands that DrawScene returns
 * for them: quads, texts and clips, in drawing order. MakeCanvas and Box set up the scene; Quads
 * and Texts draw it anew on every call and pick out one kind of command, so a change made between
 * two calls shows in the second. Positions are in screen units with y upwards, and the tests work
 * out the expected corners by hand from centres, sizes and scales. Tests about clips or about
 * nothing being drawn look at the whole list instead.
 */
#include "platform/input/TextInput.h"
#include "platform/render/SceneDrawing.h"
#include "platform/toolkit/Button.h"
#include "platform/toolkit/Canvas.h"
#include "platform/toolkit/EventSystem.h"
#include "platform/toolkit/Image.h"
#include "platform/toolkit/InputField.h"
#include "platform/toolkit/InteractionGroup.h"
#include "platform/toolkit/RectTransform.h"
#include "platform/toolkit/ScrollRect.h"
#include "platform/toolkit/Text.h"
#include "support/EngineFixture.h"

#include <gmock/gmock.h>

using namespace Platform;
using namespace Platform::Toolkit;

namespace {

class CanvasPainting : public Testing::EngineFixture {
protected:
    // The engine belongs to the base class and so exists before this initialiser uses it. Every
    // test starts with this one empty canvas, which draws nothing by itself.
    GameObject& canvas = MakeCanvas("Canvas");

    GameObject& MakeCanvas(const std::string& name, int sortingOrder = 0) {
        auto& object = engine.CreateObject(name);
        object.AddComponent<Canvas>().sortingOrder = sortingOrder;
        return object;
    }
    // The anchor is the parent's lower-left corner, so the centre is measured from there and not
    // from the parent's middle. A box centred at {100, 50} in a parent of that size sits on its
    // upper-right corner.
    GameObject& Box(const std::string& name, GameObject& parent, Vector2 centre, Vector2 size,
                    Color color = Color::White()) {
        auto& object = engine.CreateObject(name, &parent);
        object.AddComponent<RectTransform>().Place({0, 0}, centre, size);
        object.AddComponent<Image>().color = color;
        return object;
    }
    // Keeps the drawing order but drops texts and clips, so an index here is not an index into the
    // full list.
    std::vector<DrawQuad> Quads() {
        std::vector<DrawQuad> out;
        for (const auto& c : DrawScene(engine).commands)
            if (const auto* q = std::get_if<DrawQuad>(&c)) out.push_back(*q);
        return out;
    }
    std::vector<DrawText> Texts() {
        std::vector<DrawText> out;
        for (const auto& c : DrawScene(engine).commands)
            if (const auto* t = std::get_if<DrawText>(&c)) out.push_back(*t);
        return out;
    }
};

// Lower left, lower right, upper right, upper left: the order in which a quad's corners are
// compared. For a box that is not turned, corner 0 is the minimum and corner 2 the maximum.
std::array<Vector2, 4> Corners(const Rect& r) {
    return {r.min, Vector2{r.max.x, r.min.y}, r.max, Vector2{r.min.x, r.max.y}};
}

TEST_F(CanvasPainting, DrawsWhereTheEventSystemHitsThroughNestedScaledRectangles) {
    auto& panel = Box("Panel", canvas, {640, 360}, {800, 400}, Color{1, 0, 0, 1});
    // Halved about its centre, the panel covers 400 by 200 units, from (440, 260) to (840, 460).
    panel.transform().localScale = {0.5f, 0.5f, 1.0f};
    auto& inner = engine.CreateObject("Inner", &panel);
    inner.AddComponent<RectTransform>().Stretch({20, 10}, {-100, -30});
    inner.AddComponent<Image>();
    const auto quads = Quads();
    ASSERT_EQ(quads.size(), 2u);  // the panel first, its child over it
    EXPECT_EQ(quads[0].color, (Color{1, 0, 0, 1}));
    EXPECT_EQ(quads[0].corners, Corners(Resolve(panel).OnCanvas()));
    EXPECT_EQ(quads[1].corners, Corners(Resolve(inner).OnCanvas()));
    // The same corner in plain numbers, independent of Resolve: the inset of (20, 10) is halved
    // along with the panel, to (10, 5).
    EXPECT_EQ(quads[1].corners[0], (Vector2{440 + 10, 260 + 5}));
}

TEST_F(CanvasPainting, TurnsAnObjectAboutItsPivotWithItsChildren) {
    auto& icon = Box("Icon", canvas, {640, 360}, {100, 50});
    // A quarter turn takes an offset (x, y) from the pivot to (-y, x).
    icon.transform().localEulerAngles.z = 90.0f;
    Box("Dot", icon, {100, 50}, {10, 10});  // at the icon's upper-right corner
    const auto quads = Quads();
    ASSERT_EQ(quads.size(), 2u);
    // Counter-clockwise: the lower-left corner (590, 335) goes to the lower right.
    EXPECT_EQ(quads[0].corners[0], (Vector2{665, 310}));
    // The upper-right corner lies (50, 25) from the centre, which turns into (-25, 50) and so to
    // (615, 410).
    EXPECT_EQ(quads[0].corners[2], (Vector2{615, 410}));
    // The dot's centre (690, 385) turns with it, to (615, 410).
    EXPECT_EQ((quads[1].corners[0] + quads[1].corners[2]) * 0.5f, (Vector2{615, 410}));
}

// Each object is left out for one reason alone: it is inactive, fully transparent, without height,
// or a text with nothing in it.
TEST_F(CanvasPainting, LeavesOutWhatCannotBeSeen) {
    Box("Hidden", canvas, {100, 100}, {50, 50}).SetActive(false);
    Box("Clear", canvas, {100, 100}, {50, 50}, Color::Clear());
    Box("Flat", canvas, {100, 100}, {50, 0});
    auto& label = engine.CreateObject("Label", &canvas);
    label.AddComponent<RectTransform>().Place({0, 0}, {100, 100}, {50, 50});
    // The label has a rectangle of real size, so only its empty text can keep it from being drawn.
    label.AddComponent<Text>();
    EXPECT_THAT(DrawScene(engine).commands, ::testing::IsEmpty());
}

// The magenta of the main buttons, dimmed and half seen while they cannot be pressed,
// whether their own flag or a group above takes the press away; their label is not tinted.
TEST_F(CanvasPainting, AControlThatCannotBePressedIsDrawnInItsDisabledColour) {
    const Color magenta{212.0f / 255.0f, 0.0f, 150.0f / 255.0f, 1.0f};
    // The disabled tint is multiplied in: 0.78 on each colour channel and 0.5 on the alpha. Green
    // stays 0 either way.
    const Color dimmed{magenta.r * 0.78f, 0.0f, magenta.b * 0.78f, 0.5f};
    // Clear, so the panel adds no quad and the button's is the only one.
    auto& panel = Box("Panel", canvas, {300, 300}, {400, 400}, Color::Clear());
    auto& object = Box("Button", panel, {200, 200}, {100, 40}, magenta);
    auto& button = object.AddComponent<Button>();
    auto& group = panel.AddComponent<InteractionGroup>();
    struct Case {
        bool own;
        bool group;
        Color drawn;
    };
    // Both flags are set in each round, so no case leans on the one before. On a failure the two
    // flags are printed, as in 01 for the control's own flag off.
    for (const Case& c : {Case{true, true, magenta}, Case{false, true, dimmed}, Case{true, false, dimmed}}) {
        button.interactable = c.own;
        group.interactable = c.group;
        const auto quads = Quads();
        ASSERT_EQ(quads.size(), 1u);
        EXPECT_EQ(quads[0].color, c.drawn) << c.own << c.group;
    }
    // The tint exists only in the drawn quad. Were it written to the image, each further drawing
    // would dim the colour again.
    EXPECT_EQ(object.GetComponent<Image>()->color, magenta);
}

TEST_F(CanvasPainting, HigherSortingOrdersDrawLaterWhateverTheTreeOrder) {
    // The canvases are created in the order 0, 100, -5, which differs from the expected drawing
    // order of -5, 0, 100.
    auto& console = MakeCanvas("Console", 100);
    auto& game = MakeCanvas("Game", -5);
    Box("Console", console, {10, 10}, {10, 10}, Color{0, 0, 1, 1});
    Box("Game", game, {10, 10}, {10, 10}, Color{0, 1, 0, 1});
    Box("Root", canvas, {10, 10}, {10, 10}, Color{1, 0, 0, 1});
    const auto quads = Quads();
    ASSERT_EQ(quads.size(), 3u);
    EXPECT_EQ(quads[0].color, (Color{0, 1, 0, 1}));
    EXPECT_EQ(quads[1].color, (Color{1, 0, 0, 1}));
    EXPECT_EQ(quads[2].color, (Color{0, 0, 1, 1}));
}

TEST_F(CanvasPainting, AScrollRectCutsItsContentAndOnlyItsContent) {
    auto& view = Box("View", canvas, {200, 200}, {100, 100});
    view.AddComponent<ScrollRect>();
    // The view's lower-left corner is at (150, 150), and this line spans 100 to 140 above it in a
    // view 100 high. Its quad is still issued; cutting it is left to the clip.
    Box("Line", view, {50, 120}, {100, 40});
    Box("After", canvas, {600, 600}, {10, 10});
    const auto commands = DrawScene(engine).commands;
    // In order: the view's own quad, the clip, the line, the end of the clip and the box after it.
    ASSERT_EQ(commands.size(), 5u);
    EXPECT_TRUE(std::holds_alternative<DrawQuad>(commands[0]));
    EXPECT_EQ(std::get<DrawClip>(commands[1]).rect, (Rect{{150, 150}, {250, 250}}));
    EXPECT_TRUE(std::holds_alternative<DrawQuad>(commands[2]));
    // A clip without a rectangle lifts the one before. Without it, the box at (600, 600) would be
    // cut away too.
    EXPECT_EQ(std::get<DrawClip>(commands[3]).rect, std::nullopt);
    EXPECT_TRUE(std::holds_alternative<DrawQuad>(commands[4]));
}

TEST_F(CanvasPainting, TextGrowsAndShrinksWithItsPanel) {
    auto& panel = Box("Panel", canvas, {640, 360}, {400, 200});
    // At half size about (640, 360) the panel measures 200 by 100, which gives the label the
    // rectangle from (540, 310) to (740, 410).
    panel.transform().localScale = {0.5f, 0.5f, 1.0f};
    auto& label = engine.CreateObject("Label", &panel);
    label.AddComponent<RectTransform>().Stretch();
    auto& text = label.AddComponent<Text>();
    text.text = "<color=cyan>Hola</color>";
    text.fontSize = 30;
    text.alignment = TextAnchor::UpperLeft;
    const auto texts = Texts();
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].text, "<color=cyan>Hola</color>");
    // The font size is passed on unchanged and the shrinking travels separately as the scale;
    // applying it to both would shrink the text twice. The colour markup is handed on as written.
    EXPECT_EQ(texts[0].fontSize, 30);
    EXPECT_FLOAT_EQ(texts[0].scale, 0.5f);
    EXPECT_EQ(texts[0].rect, (Rect{{540, 310}, {740, 410}}));
    EXPECT_EQ(texts[0].alignment, TextAnchor::UpperLeft);
    EXPECT_EQ(texts[0].color, text.color);
}

TEST_F(CanvasPainting, ACanvasOfAnotherSizeIsFittedIntoTheScreen) {
    auto& small = MakeCanvas("Small");
    // The screen is 1280 by 720, so the ratios are 2 across and 1.5 up. The smaller one is used,
    // as the larger would push the canvas over the top and bottom.
    small.GetComponent<Canvas>()->referenceSize = {640, 480};
    Box("Corner", small, {5, 5}, {10, 10});
    const auto quads = Quads();
    ASSERT_EQ(quads.size(), 1u);
    // 1.5 times as large, centred: bars of 160 units on either side.
    EXPECT_EQ(quads[0].corners[0], (Vector2{160, 0}));
    // The box of 10 units grows to 15, starting from the bar's edge at 160.
    EXPECT_EQ(quads[0].corners[2], (Vector2{175, 15}));
}

TEST_F(CanvasPainting, TextBeingComposedShowsAtTheEndOfTheFocusedField) {
    // Has to exist before the selection below, which goes through EventSystem::Current.
    engine.CreateObject("EventSystem").AddComponent<EventSystem>();
    auto& fieldObject = Box("Field", canvas, {300, 300}, {200, 40});
    auto& field = fieldObject.AddComponent<InputField>();
    auto& label = engine.CreateObject("Text", &fieldObject);
    label.AddComponent<RectTransform>().Stretch();
    field.textComponent = label.AddComponent<Text>();
    field.SetText("ab");
    // These three bytes form a single UTF-8 character.
    TextInput::Of(engine).SetComposition("\xE3\x81\xAB");
    ASSERT_EQ(Texts().size(), 1u);
    EXPECT_EQ(Texts()[0].text, "ab");  // not focused: no composition
    EventSystem::Current(engine)->SetSelectedGameObject(&fieldObject);
    ASSERT_TRUE(field.IsFocused());
    // The composition follows the field's text in a colour of its own, and the caret comes last,
    // outside the markup.
    EXPECT_EQ(Texts()[0].text, "ab<color=#8080A0>\xE3\x81\xAB</color>|");
}

TEST_F(CanvasPainting, TheFocusedFieldShowsACaretAndAPasswordNeverItsText) {
    engine.CreateObject("EventSystem").AddComponent<EventSystem>();
    auto& fieldObject = Box("Field", canvas, {300, 300}, {200, 40});
    auto& field = fieldObject.AddComponent<InputField>();
    field.contentType = ContentType::Password;
    auto& label = engine.CreateObject("Text", &fieldObject);
    label.AddComponent<RectTransform>().Stretch();
    field.textComponent = label.AddComponent<Text>();
    EventSystem::Current(engine)->SetSelectedGameObject(&fieldObject);
    ASSERT_EQ(Texts().size(), 1u);
    // An empty text is normally not drawn at all; here the caret gives it something to show.
    EXPECT_EQ(Texts()[0].text, "|");  // empty, yet focused
    field.SetText("s\xC3\xA9");
    TextInput::Of(engine).SetComposition("cr\xE3\x81\xAB");
    // One star for each character, not for each byte: the text has 2 characters in 3 bytes and the
    // composition 3 in 5. The composition has to be masked too, or a password could be read while
    // it is typed.
    EXPECT_EQ(Texts()[0].text, "**<color=#8080A0>***</color>|");
    EventSystem::Current(engine)->SetSelectedGameObject(nullptr);
    // Without the focus both the composition and the caret go, but the text stays masked.
    EXPECT_EQ(Texts()[0].text, "**");
}

}  // namespace
