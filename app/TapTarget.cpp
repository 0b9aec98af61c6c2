#include "app/TapTarget.h"

#include "platform/engine/Engine.h"
#include "platform/input/Screen.h"
#include "platform/toolkit/CanvasPlacement.h"
#include "platform/toolkit/Raycaster.h"
#include "platform/widgets/EventSystem.h"
#include "platform/widgets/Widget.h"

#include <cstdio>

using namespace Platform;

namespace {

Vector2 ScreenSize(Engine& engine) {
    const Screen& screen = Screen::Of(engine);
    return {static_cast<float>(screen.width()), static_cast<float>(screen.height())};
}

bool OnScreen(Vector2 p, Vector2 size) { return p.x >= 0.0f && p.y >= 0.0f && p.x <= size.x && p.y <= size.y; }

std::string Pixels(Vector2 p, Vector2 size) {
    char text[64];
    std::snprintf(text, sizeof text, "%g, %g", static_cast<double>(p.x), static_cast<double>(size.y - p.y));
    return text;
}

// Appended piece by piece: g++ 12 warns falsely (-Wrestrict) on "'" + std::string at -O2.
std::string Quoted(std::string_view path, std::string_view after) {
    std::string text = "'";
    text.append(path).append("'").append(after);
    return text;
}

}  // namespace

TapTarget::Result TapTarget::OnObject(Engine& engine, std::string_view path) {
    const GameObject* object = engine.Find(path);
    if (object == nullptr) return "no object " + Quoted(path, " is shown");
    const Vector2 size = ScreenSize(engine);
    Vector2 centre;
    if (const auto* widget = object->GetComponent<Widget>()) {
        centre = widget->screenCenter();
    } else if (const auto rect = Toolkit::ScreenRectOf(*object, size)) {
        centre = (rect->min + rect->max) * 0.5f;
    } else {
        return Quoted(path, " has no place on the screen");
    }
    if (!OnScreen(centre, size)) return Quoted(path, " is off the screen, at ") + Pixels(centre, size);
    return centre;
}

TapTarget::Result TapTarget::AtPoint(Engine& engine, Vector2 point) {
    const Vector2 size = ScreenSize(engine);
    if (!OnScreen(point, size)) return Pixels(point, size) + " is off the screen";
    const auto* widgets = engine.services().Find<EventSystem>();
    if ((widgets != nullptr && widgets->HitTest(point) != nullptr) ||
        Toolkit::RaycastTop(engine, point, size) != nullptr)
        return point;
    return "nothing to tap at " + Pixels(point, size);
}
