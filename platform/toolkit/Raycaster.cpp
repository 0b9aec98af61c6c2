#include "platform/toolkit/Raycaster.h"

#include "platform/engine/Engine.h"
#include "platform/toolkit/Canvas.h"
#include "platform/toolkit/Graphic.h"
#include "platform/toolkit/RectTransform.h"

#include <algorithm>
#include <functional>

namespace Platform::Toolkit {

namespace {

bool IsRootCanvas(const Canvas& canvas) {
    const GameObject* parent = canvas.gameObject().parent();
    return parent == nullptr || parent->GetComponentInParent<Canvas>() == nullptr;
}

}  // namespace

Vector2 CanvasPoint(const GameObject& object, Vector2 screenPoint, std::optional<Vector2> screenSize) {
    const Canvas* root = nullptr;
    for (const GameObject* o = &object; o != nullptr; o = o->parent())
        if (const auto* canvas = o->GetComponent<Canvas>()) root = canvas;
    return root != nullptr && screenSize ? root->ScreenToCanvas(screenPoint, *screenSize) : screenPoint;
}

GameObject* RaycastTop(const Engine& engine, Vector2 screenPoint, std::optional<Vector2> screenSize) {
    std::vector<Canvas*> roots;
    for (Canvas* canvas : engine.FindObjectsOfType<Canvas>())
        if (IsRootCanvas(*canvas)) roots.push_back(canvas);
    std::stable_sort(roots.begin(), roots.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });

    GameObject* top = nullptr;
    for (const Canvas* canvas : roots) {
        const Vector2 point = screenSize ? canvas->ScreenToCanvas(screenPoint, *screenSize) : screenPoint;
        std::function<void(GameObject&)> walk = [&](GameObject& o) {
            if (!o.activeSelf() || o.IsPendingDestroy()) return;
            for (const auto* graphic : o.GetComponents<Graphic>()) {
                if (graphic->raycastTarget && Resolve(o).OnCanvas().Contains(point)) {
                    top = &o;
                    break;
                }
            }
            for (GameObject* child : o.children()) walk(*child);
        };
        walk(canvas->gameObject());
    }
    return top;
}

}  // namespace Platform::Toolkit
