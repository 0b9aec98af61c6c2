#pragma once

#include "platform/engine/GameObject.h"

#include <cstddef>

namespace Platform {

// Visits `object` and its descendants depth first, in sibling order. `visit(GameObject&)`
// answers whether to go on below the object it was given.
template <class Visit>
void WalkTree(GameObject& object, Visit&& visit) {
    if (!visit(object)) return;
    for (std::size_t i = 0; i < object.ChildCount(); ++i) WalkTree(object.Child(i), visit);
}

}  // namespace Platform
