/*
 * Checks where rectangles end up on the canvas and which object a point hits. Rectangles resolve
 * from the parent downwards: anchors pick points on the parent, offsets are added, and scale is
 * applied around the pivot. The canvas is 1280 by 720 with y growing upwards, and it is fitted
 * with bands into screens of another shape. Hits go to the topmost target, first by canvas order
 * and then by drawing order.
 */
#include "support/UiFixture.h"

#include "platform/toolkit/LayoutElement.h"
#include "platform/toolkit/Raycaster.h"
#include "platform/toolkit/VerticalLayoutGroup.h"

#include <gtest/gtest.h>

using namespace Platform;
using namespace Platform::Toolkit;

class Layout : public Testing::UiFixture {};

struct LayoutCase {
    Vector2 anchorMin, anchorMax, offsetMin, offsetMax;
    Rect expected;  // inside a parent spanning (100, 100) - (500, 300)
};

TEST_F(Layout, AnchorsAndOffsetsResolveAgainstTheParent) {
    // Anchors are fractions of the parent's 400 by 200. In the fourth row both y anchors sit at
    // the top edge, 300, so the offsets give 300 - 40 = 260 up to 300, and x runs from 100 + 10 to
    // 500 - 10.
    const LayoutCase cases[] = {
        {{0, 0}, {1, 1}, {0, 0}, {0, 0}, {{100, 100}, {500, 300}}},
        {{0, 0}, {1, 1}, {170, 0}, {0, 0}, {{270, 100}, {500, 300}}},
        {{0.5f, 0.5f}, {0.5f, 0.5f}, {-20, -10}, {20, 10}, {{280, 190}, {320, 210}}},
        {{0, 1}, {1, 1}, {10, -40}, {-10, 0}, {{110, 260}, {490, 300}}},
        {{1, 0}, {1, 0}, {-50, 0}, {0, 50}, {{450, 100}, {500, 150}}},
    };
    auto& parent = engine.CreateObject("parent", &canvas);
    // Offsets count from the canvas corners: 1280 - 780 = 500 and 720 - 420 = 300.
    parent.AddComponent<RectTransform>().Stretch({100, 100}, {-780, -420});
    for (const auto& c : cases) {
        auto& child = engine.CreateObject("child", &parent);
        auto& rect = child.AddComponent<RectTransform>();
        rect.anchorMin = c.anchorMin;
        rect.anchorMax = c.anchorMax;
        rect.offsetMin = c.offsetMin;
        rect.offsetMax = c.offsetMax;
        EXPECT_EQ(Resolve(child).OnCanvas(), c.expected);
    }
}

TEST_F(Layout, ScaleShrinksAroundThePivotChildrenIncluded) {
    auto& panel = Box("panel", {640, 360}, {400, 200});
    auto& button = Box("button", {300, 150}, {100, 50}, &panel);  // upper right of the panel
    panel.transform().localScale = {0.5f, 0.5f, 0.5f};
    EXPECT_EQ(Resolve(panel).OnCanvas(), (Rect{{540, 310}, {740, 410}}));
    // Unscaled, the button spans (690, 385) to (790, 435). Halving its distance from the pivot at
    // (640, 360) gives 640 + 50 / 2 = 665 on the left.
    EXPECT_EQ(Resolve(button).OnCanvas(), (Rect{{665, 372.5f}, {715, 397.5f}}));

    panel.transform().localScale = {0, 0, 0};
    EXPECT_EQ(RaycastTop(engine, {640, 360}), nullptr);
}

TEST_F(Layout, TheTopmostTargetUnderThePointerIsHit) {
    auto& back = Box("back", {640, 360}, {600, 400});
    auto& front = Box("front", {640, 360}, {200, 200});
    auto& label = Box("label", {20, 20}, {20, 20}, &front);
    EXPECT_EQ(RaycastTop(engine, {640, 360}), &front);
    EXPECT_EQ(RaycastTop(engine, {400, 360}), &back);
    EXPECT_EQ(RaycastTop(engine, {560, 280}), &label);

    label.GetComponent<Image>()->raycastTarget = false;
    front.SetActive(false);
    EXPECT_EQ(RaycastTop(engine, {560, 280}), &back);
    EXPECT_EQ(RaycastTop(engine, {10, 10}), nullptr);

    auto& overlay = engine.CreateObject("overlay");
    overlay.AddComponent<Canvas>().sortingOrder = 1;
    overlay.AddComponent<Image>();
    canvas.SetAsLastSibling();  // drawn later, but the overlay's order is higher
    EXPECT_EQ(RaycastTop(engine, {640, 360}), &overlay);
}

TEST_F(Layout, ScreensOfAnotherShapeAreLetterboxed) {
    const auto& c = *canvas.GetComponent<Canvas>();
    EXPECT_EQ(c.ScreenToCanvas({1280, 720}, {2560, 1440}), (Vector2{640, 360}));
    // A 4:3 screen shows the canvas across its width, with bands above and below.
    EXPECT_EQ(c.ScreenToCanvas({0, 96}, {1024, 768}), (Vector2{0, 0}));
    // The scale is 1024 / 1280 = 0.8, so the canvas is 576 high with bands of 96; (384 - 96) / 0.8
    // = 360.
    EXPECT_EQ(c.ScreenToCanvas({512, 384}, {1024, 768}), (Vector2{640, 360}));
}

TEST_F(Layout, AVerticalGroupStacksActiveChildrenFromTheTop) {
    auto& content = engine.CreateObject("content", &canvas);
    auto& contentRect = content.AddComponent<RectTransform>();
    contentRect.anchorMin = {0, 1};
    contentRect.anchorMax = {1, 1};
    contentRect.offsetMin = {0, 0};
    // The content starts with no height at the canvas's top edge; the group has to grow it
    // downwards.
    contentRect.offsetMax = {0, 0};
    auto& group = content.AddComponent<VerticalLayoutGroup>();
    group.spacing = 5;
    std::vector<GameObject*> lines;
    for (int i = 0; i < 3; ++i) {
        auto& line = engine.CreateObject("line", &content);
        line.AddComponent<RectTransform>();
        line.AddComponent<LayoutElement>().preferredHeight = 30;
        lines.push_back(&line);
    }
    lines[1]->SetActive(false);
    engine.Step(0.1f);
    EXPECT_EQ(Resolve(*lines[0]).OnCanvas(), (Rect{{0, 690}, {1280, 720}}));
    // The hidden line takes neither height nor spacing: 720 - 30 - 5 = 685 is the top, and the
    // content is 30 + 5 + 30 = 65 high.
    EXPECT_EQ(Resolve(*lines[2]).OnCanvas(), (Rect{{0, 655}, {1280, 685}}));
    EXPECT_EQ(Resolve(content).OnCanvas(), (Rect{{0, 655}, {1280, 720}}));
}
