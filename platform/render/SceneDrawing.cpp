/*
 * Builds a fresh draw list on each call; both painters append to that one list, so the order they
 * run in is the order of its commands.
 */
#include "platform/render/SceneDrawing.h"

#include "platform/engine/Engine.h"
#include "platform/input/Screen.h"
#include "platform/render/CanvasPainter.h"
#include "platform/render/WidgetPainter.h"

namespace Platform {

DrawList DrawScene(Engine& engine) {
    DrawList list;
    const Screen& screen = Screen::Of(engine);
    list.screenSize = {static_cast<float>(screen.width()), static_cast<float>(screen.height())};
    WidgetPainter(engine, list).PaintRoots();
    CanvasPainter(engine, list).PaintCanvases();
    return list;
}

}  // namespace Platform
