/*
 * Lays out the scroll view and its content for the screen, repeating the work only when the screen
 * size or the content object changes.
 */
#include "game/ScrollViewFit.h"

#include "platform/engine/Engine.h"
#include "platform/input/Screen.h"
#include "platform/widgets/Widget.h"

using namespace Platform;

void ScrollViewFit::Fit() {
    const Screen& screen = Screen::Of(engine());
    if (screen.width() == _width && screen.height() == _height && _fitted == content) return;
    _width = screen.width();
    _height = screen.height();
    _fitted = content;
    const auto w = static_cast<float>(_width);
    const auto h = static_cast<float>(_height);
    gameObject().transform().localPosition = {w / 2, h / 2, 0.0f};
    if (auto* widget = gameObject().GetComponent<Widget>()) widget->size = {w, h};
    auto* view = gameObject().GetComponent<ScrollView>();
    if (view == nullptr) return;
    view->viewWidth = w;
    // Positions are centre to centre: content 2000 wide in a view of 1000 gets x 500, so its left
    // edge lies at -500, the view's own.
    if (content) content->transform().localPosition.x = (view->contentWidth - w) / 2;
    // Set again after viewWidth so that the new bounds apply.
    view->SetScrollX(view->scrollX());
}
