/*
 * Tracks the selected object and notifies the old and the new one when it changes.
 */
#include "platform/ui/EventSystem.h"

#include "platform/engine/Engine.h"
#include "platform/ui/EventHandlers.h"
#include "platform/ui/ExecuteEvents.h"

namespace Platform::UI {

EventSystem* EventSystem::Current(const Engine& engine) { return engine.FindObjectOfType<EventSystem>(); }

void EventSystem::SetSelectedGameObject(GameObject* object) {
    if (_selected.Get() == object) return;
    GameObject* old = _selected.Get();
    // Stored before either handler runs, so a handler that reads the selection already sees the
    // new object.
    _selected = object;
    Execute<ISelectHandler>(old, [](ISelectHandler& h) { h.OnDeselect(); });
    Execute<ISelectHandler>(object, [](ISelectHandler& h) { h.OnSelect(); });
}

}  // namespace Platform::UI
