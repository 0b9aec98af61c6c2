#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"

namespace Platform {
class Engine;
class GameObject;
}  // namespace Platform

namespace Platform::Toolkit {

// Keeps the selected object (where typed text goes) for the user interface of the loaded
// scenes. Its input module, on the same object, turns device input into events.
class EventSystem : public Behaviour {
public:
    // The first active event system of the loaded scenes, or none.
    [[nodiscard]] static EventSystem* Current(const Engine& engine);

    [[nodiscard]] GameObject* selectedGameObject() const noexcept { return _selected.Get(); }
    // Tells the old selection it lost the keyboard and the new one that it has it.
    void SetSelectedGameObject(GameObject* object);

private:
    Ref<GameObject> _selected;
};

}  // namespace Platform::Toolkit
