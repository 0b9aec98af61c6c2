/*
 * Eases the object's scale towards one size on press and another on release. Both handlers go
 * through ScaleTowards, which keeps a single task writing the scale.
 */
#include "ui/ButtonScale.h"

#include "platform/engine/Engine.h"
#include "platform/toolkit/Selectable.h"

namespace Kelvo::Framework::UI {

void ButtonScale::OnPointerDown(Platform::Toolkit::PointerEventData&) { ScaleTowards(to); }

void ButtonScale::OnPointerUp(Platform::Toolkit::PointerEventData&) { ScaleTowards(from); }

void ButtonScale::ScaleTowards(Platform::Vector3 target) {
    // The control's own flag only: a group that blocks the control does not stop the swell.
    const auto* selectable = gameObject().GetComponent<Platform::Toolkit::Selectable>();
    if (selectable == nullptr || !selectable->interactable) return;
    // A swell still running would otherwise write localScale in the same frames as the new task.
    StopAllTasks();
    StartTask(ScaleTask(target, DURATION));
}

Platform::Task ButtonScale::ScaleTask(Platform::Vector3 target, float duration) {
    const Platform::Vector3 start = transform().localScale;
    for (float t = 0.0f; t < duration; t += engine().time().deltaTime) {
        const float u = t / duration;
        // Eases in and out: at u = 0.25 the factor is 0.1875 - 0.03125 = 0.15625, at u = 0.5 it is
        // 0.5.
        transform().localScale = start + (target - start) * (3.0f * u * u - 2.0f * u * u * u);
        co_await Platform::NextFrame{};
    }
    // The loop ends before u reaches 1, so the exact target is set here.
    transform().localScale = target;
}

}  // namespace Kelvo::Framework::UI
