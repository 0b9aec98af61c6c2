#pragma once

#include "platform/engine/Component.h"

namespace Platform {
class GameObject;
}

namespace Platform::Toolkit {

// A container whose interactable flag switches input off for every control beneath it.
// A group that ignores its parents' groups decides alone for what lies below it.
class InteractionGroup : public Component {
public:
    bool interactable = true;
    bool ignoreParentGroups = false;
};

// Whether the groups at and above `object` let its controls take input.
[[nodiscard]] bool GroupsAllowInteraction(const GameObject& object);

}  // namespace Platform::Toolkit
