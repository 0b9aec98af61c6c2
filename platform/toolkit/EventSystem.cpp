/*
 * Moves the selection from one object to another and tells the old one first.
 */
#include "platform/toolkit/EventSystem.h"

#include "platform/engine/Engine.h"
#include "platform/toolkit/EventHandlers.h"
#include "platform/toolkit/ExecuteEvents.h"

namespace Platform::Toolkit {

EventSystem* EventSystem::Current(const Engine& engine) { return engine.FindObjectOfType<EventSystem>(); }

void EventSystem::SetSelectedGameObject(GameObject* object) {
    if (_selected.Get() == object) return;
    GameObject* old = _selected.Get();
    // Stored before the handlers run, so they see the new selection, and a handler that selects
    // the same object again ends at the check above.
    _selected = object;
    Execute<ISelectHandler>(old, [](ISelectHandler& h) { h.OnDeselect(); });
    Execute<ISelectHandler>(object, [](ISelectHandler& h) { h.OnSelect(); });
}

}  // namespace Platform::Toolkit
