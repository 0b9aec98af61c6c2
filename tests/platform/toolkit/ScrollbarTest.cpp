/*
 * Checks how a scroll area and its scrollbar keep each other in step. The bar's value sets the
 * content's position, and the share of the content in view sets the handle's size. Presses on the
 * track and drags of the handle both end up as a new value.
 */
#include "support/UiFixture.h"

#include "platform/toolkit/ScrollRect.h"
#include "platform/toolkit/Scrollbar.h"

#include <gtest/gtest.h>

using namespace Platform;
using namespace Platform::Toolkit;

class Scrolling : public Testing::UiFixture {
protected:
    GameObject& view = Box("view", {640, 360}, {400, 200});
    GameObject& contentObject = engine.CreateObject("content", &view);
    RectTransform& content = contentObject.AddComponent<RectTransform>();
    GameObject& barObject = Box("scrollbar", {1000, 360}, {20, 200});
    Scrollbar& bar = barObject.AddComponent<Scrollbar>();
    GameObject& handle = engine.CreateObject("handle", &barObject);
    ScrollRect& scroll = view.AddComponent<ScrollRect>();

    void SetUp() override {
        content.anchorMin = {0, 1};
        content.anchorMax = {1, 1};
        content.offsetMin = {0, -800};  // 800 high: 600 hidden below the view
        content.offsetMax = {0, 0};
        bar.handleRect = handle.AddComponent<RectTransform>();
        scroll.content = content;
        scroll.verticalScrollbar = bar;
        engine.Step(0.02f);
    }
};

TEST_F(Scrolling, ValueOneShowsTheBeginningAndZeroTheEnd) {
    EXPECT_FLOAT_EQ(bar.size(), 0.25f);
    // The content's top is aligned with the view's at 460, so its bottom is 460 - 800 = -340;
    // value 0 raises both by the hidden 600.
    EXPECT_EQ(Resolve(contentObject).OnCanvas(), (Rect{{440, -340}, {840, 460}}));
    bar.SetValue(0.0f);
    engine.Step(0.02f);
    EXPECT_EQ(Resolve(contentObject).OnCanvas(), (Rect{{440, 260}, {840, 1060}}));
}

TEST_F(Scrolling, PressingTheTrackPagesAndDraggingTheHandleFollowsThePointer) {
    // The handle covers the top quarter of the track (410 - 460).
    Press({1000, 300});
    Release();
    EXPECT_FLOAT_EQ(bar.value(), 0.75f);
    // The handle is 50 high and travels 200 - 50 = 150, so its bottom sits at 260 + 0.75 * 150 =
    // 372.5.
    EXPECT_EQ(Resolve(handle).OnCanvas(), (Rect{{990, 372.5f}, {1010, 422.5f}}));

    // This point lies on the handle, so the press starts a drag instead of paging.
    Press({1000, 400});
    MoveTo({1000, 325});  // half of the 150 units of travel
    Release();
    EXPECT_FLOAT_EQ(bar.value(), 0.25f);
}
