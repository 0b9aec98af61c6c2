/*
 * Finds the screen point a tap should go to, or a sentence saying why there is none. OnObject
 * looks up an object by path and takes its centre; AtPoint checks that a control lies under a
 * given point. Both work with y counted from the bottom, and only the messages turn it back to the
 * script's count from the top. The script player also uses OnObject to tell whether an object is
 * shown.
 */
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

// The borders count as on the screen, so x equal to the width is accepted.
bool OnScreen(Vector2 p, Vector2 size) { return p.x >= 0.0f && p.y >= 0.0f && p.x <= size.x && p.y <= size.y; }

std::string Pixels(Vector2 p, Vector2 size) {
    char text[64];
    // Undoes the player's flip: at a height of 720, y 620 is reported as 100, the number written
    // in the script.
    std::snprintf(text, sizeof text, "%g, %g", static_cast<double>(p.x), static_cast<double>(size.y - p.y));
    return text;
}

// Appended piece by piece: g++ 12 warns falsely (-Wrestrict) on "'" + std::string at -O2.
std::string Quoted(std::string_view path, std::string_view after) {
    std::string text = "'";
    text.append(path).append("'").append(after);
    return text;
}

// '*' stands for any run of characters: a list's items carry their place in their names
// ("Item 3: Pelusa"), and a list in shuffled order puts an answer at no fixed place.
bool Matches(std::string_view pattern, std::string_view name) {
    const auto star = pattern.find('*');
    if (star == std::string_view::npos) return pattern == name;
    // A name shorter than the part before the star fails here, so the loop below never starts past
    // its end.
    if (name.substr(0, star) != pattern.substr(0, star)) return false;
    const std::string_view rest = pattern.substr(star + 1);
    // Tries each length for the star, beginning with none. For "Item *: Pelusa" and "Item 3:
    // Pelusa" the star is at 5; from 5 the rest doesn't fit, from 6 it does. Going up to the size
    // itself lets a final star take the whole remainder, and the recursion handles further stars.
    for (std::size_t from = star; from <= name.size(); ++from)
        if (Matches(rest, name.substr(from))) return true;
    return false;
}

const GameObject* FindShown(Engine& engine, std::string_view path) {
    const auto slash = path.rfind('/');
    const std::string_view last = slash == std::string_view::npos ? path : path.substr(slash + 1);
    // The star works only in the last part of a path that has a parent; any other path goes to the
    // engine's own lookup as it stands.
    if (last.find('*') == std::string_view::npos || slash == std::string_view::npos) return engine.Find(path);
    const GameObject* parent = engine.Find(path.substr(0, slash));
    if (parent == nullptr) return nullptr;
    // The first active child that matches wins, in the order of the children.
    for (const GameObject* child : parent->children())
        if (child->activeInHierarchy() && Matches(last, child->name())) return child;
    return nullptr;
}

}  // namespace

TapTarget::Result TapTarget::OnObject(Engine& engine, std::string_view path) {
    const GameObject* object = FindShown(engine, path);
    if (object == nullptr) return "no object " + Quoted(path, " is shown");
    const Vector2 size = ScreenSize(engine);
    Vector2 centre;
    // A widget knows its own centre; other objects need a toolkit rectangle, and those with
    // neither can't be tapped by path.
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
    // A hit in either the widgets or the toolkit is enough, and a scene without an EventSystem is
    // still checked through the toolkit.
    if ((widgets != nullptr && widgets->HitTest(point) != nullptr) ||
        Toolkit::RaycastTop(engine, point, size) != nullptr)
        return point;
    return "nothing to tap at " + Pixels(point, size);
}
