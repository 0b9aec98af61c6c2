#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/GameObject.h"

#include <vector>

namespace Platform::Toolkit {

// The components of `object` that take events of kind H: behaviours only while active and
// enabled, other components while their object is active.
template <class H>
[[nodiscard]] std::vector<H*> HandlersOn(const GameObject& object) {
    std::vector<H*> out;
    if (!object.activeInHierarchy() || object.IsPendingDestroy()) return out;
    for (const auto& component : object.components()) {
        auto* handler = dynamic_cast<H*>(component.get());
        if (handler == nullptr || component->IsPendingDestroy()) continue;
        if (const auto* b = dynamic_cast<const Behaviour*>(component.get()); b != nullptr && !b->IsActiveAndEnabled())
            continue;
        out.push_back(handler);
    }
    return out;
}

// The object at or above `start` that takes events of kind H, or none.
template <class H>
[[nodiscard]] GameObject* EventHandlerOf(GameObject* start) {
    for (GameObject* o = start; o != nullptr; o = o->parent())
        if (!HandlersOn<H>(*o).empty()) return o;
    return nullptr;
}

// Gives the event to every taker on `object`; false when none takes it. The list is taken
// first, so a handler may add or remove components.
template <class H, class Fn>
bool Execute(GameObject* object, Fn&& call) {
    if (object == nullptr) return false;
    const auto handlers = HandlersOn<H>(*object);
    Ref<GameObject> keep(object);
    for (H* h : handlers) {
        if (!keep) break;
        call(*h);
    }
    return !handlers.empty();
}

}  // namespace Platform::Toolkit
