/*
 * Climbs from an object through its parents until a group forbids input or ends the search.
 */
#include "platform/toolkit/InteractionGroup.h"

#include "platform/engine/GameObject.h"

namespace Platform::Toolkit {

bool GroupsAllowInteraction(const GameObject& object) {
    for (const GameObject* o = &object; o != nullptr; o = o->parent()) {
        bool stop = false;
        for (const auto* group : o->GetComponents<InteractionGroup>()) {
            if (!group->interactable) return false;
            // Only noted here, so a blocking group on the same object still counts whatever their
            // order.
            stop = stop || group->ignoreParentGroups;
        }
        if (stop) break;
    }
    return true;
}

}  // namespace Platform::Toolkit
