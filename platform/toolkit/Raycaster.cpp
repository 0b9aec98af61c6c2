/*
 * Finds what lies under a screen point by walking the root canvases in drawing order and keeping
 * the last object that matches. The point is converted once per canvas and compared with each
 * object's resolved rectangle, so both sides are in that canvas's layout units.
 */
#include "platform/toolkit/Raycaster.h"

#include "platform/engine/Engine.h"
#include "platform/engine/TreeWalk.h"
#include "platform/toolkit/Canvas.h"
#include "platform/toolkit/Graphic.h"
#include "platform/toolkit/RectTransform.h"

#include <algorithm>

namespace Platform::Toolkit {

namespace {

// The root canvases of the active tree, in tree order: the canvases of the first object on
// each path down that has any. Nested canvases draw into theirs, so the walk stops there.
std::vector<Canvas*> RootCanvases(const Engine& engine) {
    std::vector<Canvas*> roots;
    for (GameObject* root : engine.rootObjects())
        WalkTree(*root, [&](GameObject& o) {
            if (!o.activeSelf() || o.IsPendingDestroy()) return false;
            const auto canvases = o.GetComponents<Canvas>();
            roots.insert(roots.end(), canvases.begin(), canvases.end());
            // An object with several canvases contributes them all; returning false then keeps the
            // walk out of its children.
            return canvases.empty();
        });
    return roots;
}

bool HasTargetAt(GameObject& object, Vector2 point) {
    for (const auto* graphic : object.GetComponents<Graphic>())
        if (graphic->raycastTarget) return Resolve(object).OnCanvas().Contains(point);
    return false;
}

}  // namespace

Vector2 CanvasPoint(const GameObject& object, Vector2 screenPoint, std::optional<Vector2> screenSize) {
    // The climb goes on past the first canvas it meets, so the outermost one is left here at the
    // end.
    const Canvas* root = nullptr;
    for (const GameObject* o = &object; o != nullptr; o = o->parent())
        if (const auto* canvas = o->GetComponent<Canvas>()) root = canvas;
    return root != nullptr && screenSize ? root->ScreenToCanvas(screenPoint, *screenSize) : screenPoint;
}

GameObject* RaycastTop(const Engine& engine, Vector2 screenPoint, std::optional<Vector2> screenSize) {
    std::vector<Canvas*> roots = RootCanvases(engine);
    // The sort must be stable: canvases of equal order keep their tree order, so orders 1, 0, 0
    // are visited as 0, 0, 1 with the two zeros unswapped.
    std::stable_sort(roots.begin(), roots.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });

    GameObject* top = nullptr;
    for (const Canvas* canvas : roots) {
        const Vector2 point = screenSize ? canvas->ScreenToCanvas(screenPoint, *screenSize) : screenPoint;
        WalkTree(canvas->gameObject(), [&](GameObject& o) {
            if (!o.activeSelf() || o.IsPendingDestroy()) return false;
            // A later hit overwrites an earlier one, which is why the walk does not stop at the
            // first.
            if (HasTargetAt(o, point)) top = &o;
            return true;
        });
    }
    return top;
}

}  // namespace Platform::Toolkit
