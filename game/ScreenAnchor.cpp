/*
 * Sets the local x and y afresh each frame: anchor 0.5 on 800 pixels with offset -20 gives 380.
 */
#include "game/ScreenAnchor.h"

#include "platform/engine/Engine.h"
#include "platform/input/Screen.h"

using namespace Platform;

void ScreenAnchor::Place() {
    const Screen& screen = Screen::Of(engine());
    auto& at = gameObject().transform().localPosition;
    at.x = anchor.x * static_cast<float>(screen.width()) + offset.x;
    at.y = anchor.y * static_cast<float>(screen.height()) + offset.y;
}
