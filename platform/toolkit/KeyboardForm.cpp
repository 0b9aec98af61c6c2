/*
 * Moves the selection among input fields and presses buttons on behalf of the keyboard. Both work
 * from screen rectangles computed afresh on each call, so no order or position is stored. Input
 * fields call in for Tab and Return, while Escape is polled each frame.
 */
#include "platform/toolkit/KeyboardForm.h"

#include "platform/engine/Engine.h"
#include "platform/input/Input.h"
#include "platform/input/Screen.h"
#include "platform/toolkit/Button.h"
#include "platform/toolkit/CanvasPlacement.h"
#include "platform/toolkit/EventSystem.h"
#include "platform/toolkit/ExecuteEvents.h"
#include "platform/toolkit/InputField.h"
#include "platform/toolkit/InteractionGroup.h"
#include "platform/toolkit/PointerTarget.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace Platform::Toolkit {

namespace {

Vector2 ScreenSize(Engine& engine) {
    const Screen& screen = Screen::Of(engine);
    return {static_cast<float>(screen.width()), static_cast<float>(screen.height())};
}

struct Placed {
    InputField* field;
    Rect rect;
};

// Fields whose centres lie within half a unit of each other's height share a row.
bool ReadsBefore(const Placed& a, const Placed& b) {
    const float ay = a.rect.min.y + a.rect.height() * 0.5f;
    const float by = b.rect.min.y + b.rect.height() * 0.5f;
    // Screen y grows upwards, so the higher centre comes first. Centres at 300.4 and 300.0 differ
    // by 0.4 and leave the order to the left edges.
    if (std::abs(ay - by) > 0.5f) return ay > by;
    return a.rect.min.x < b.rect.min.x;
}

}  // namespace

void KeyboardForm::MoveFocus(const InputField& from, bool backwards) {
    auto* eventSystem = EventSystem::Current(engine());
    if (eventSystem == nullptr) return;
    const Vector2 size = ScreenSize(engine());
    std::vector<Placed> fields;
    for (InputField* field : gameObject().GetComponentsInChildren<InputField>()) {
        const auto rect = ScreenRectOf(field->gameObject(), size);
        // The starting field stays in even when not interactable, since its place in the order is
        // needed below.
        if (rect && (field == &from || field->IsInteractable())) fields.push_back({field, *rect});
    }
    std::stable_sort(fields.begin(), fields.end(), ReadsBefore);
    const auto at = std::find_if(fields.begin(), fields.end(), [&](const Placed& p) { return p.field == &from; });
    if (at == fields.end() || fields.size() < 2) return;
    const auto index = static_cast<std::size_t>(at - fields.begin());
    // Adding the size first keeps the unsigned index from passing below zero: of three fields,
    // backwards from 0 gives (0 + 3 - 1) % 3 = 2.
    const std::size_t next = backwards ? (index + fields.size() - 1) % fields.size() : (index + 1) % fields.size();
    eventSystem->SetSelectedGameObject(&fields[next].field->gameObject());
}

void KeyboardForm::OnFrame() {
    if (Input::Of(engine()).GetKeyDown(KeyCode::Escape)) PressIfTappable(closeButton);
}

void KeyboardForm::PressIfTappable(const Ref<Button>& button) {
    // The button's own flag is not tested here, so Press can still emit onRefused.
    if (!button || !button->gameObject().activeInHierarchy() || !GroupsAllowInteraction(button->gameObject())) return;
    const Vector2 size = ScreenSize(engine());
    const auto rect = ScreenRectOf(button->gameObject(), size);
    if (!rect || rect->width() <= 0.0f || rect->height() <= 0.0f) return;
    const Vector2 centre = (rect->min + rect->max) * 0.5f;
    GameObject* hit = PointerTarget::At(engine(), centre, size).canvasObject();
    // The hit may be a child of the button, so the nearest click taker at or above it is compared.
    if (EventHandlerOf<IPointerClickHandler>(hit) != &button->gameObject()) return;
    button->Press();
}

}  // namespace Platform::Toolkit
