/*
 * Keeps one state per pointer between frames and compares each report with it to find presses,
 * movement and releases. A press fixes which objects get the later drags and the release, wherever
 * the pointer goes; only the click depends on a second raycast at release. Pointers come before
 * the keyboard, so text in the same frame goes to the selection a press has just made.
 */
#include "platform/ui/InputModule.h"

#include "platform/engine/Engine.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/ExecuteEvents.h"
#include "platform/ui/Raycaster.h"
#include "platform/ui/ScreenInput.h"

#include <set>

namespace Platform::UI {

void InputModule::OnActivated() {
    _poll = engine().AddFramePoller([this] { Process(ScreenInput::Of(engine()).TakeFrame()); });
}

void InputModule::OnDeactivated() {
    // The poller captures this object, so it is disconnected here. Pointers still held are dropped
    // without OnPointerUp or a click.
    _poll.Disconnect();
    _pointers.clear();
}

void InputModule::Process(const UiInputFrame& frame) {
    std::set<int> seen;
    for (const auto& pointer : frame.pointers) {
        seen.insert(pointer.id);
        auto& state = _pointers[pointer.id];
        state.data.pointerId = pointer.id;
        if (pointer.pressed && !state.pressed) {
            Press(state, pointer, frame.screenSize);
        } else if (pointer.pressed) {
            Move(state, pointer.position);
        } else if (state.pressed) {
            // The final movement goes out as a drag first, so the release and its raycast use the
            // final position.
            Move(state, pointer.position);
            Release(state, frame.screenSize);
        }
        state.data.position = pointer.position;
    }
    // A pointer that vanished is released at its last known position and can still click there.
    for (auto& [id, state] : _pointers)
        if (state.pressed && !seen.contains(id)) Release(state, frame.screenSize);
    // Only held pointers carry over to the next frame; a new press starts from a fresh state.
    std::erase_if(_pointers, [](const auto& entry) { return !entry.second.pressed; });
    Keyboard(frame);
}

void InputModule::Press(PointerState& state, const UiInputFrame::Pointer& pointer,
                        std::optional<Vector2> screenSize) {
    auto& data = state.data;
    state.pressed = true;
    data.position = data.pressPosition = pointer.position;
    data.delta = {};
    GameObject* hit = RaycastTop(engine(), pointer.position, screenSize);

    // Pressing anything other than the selected object takes the keyboard from it.
    if (auto* eventSystem = EventSystem::Current(engine());
        eventSystem != nullptr && EventHandlerOf<ISelectHandler>(hit) != eventSystem->selectedGameObject())
        eventSystem->SetSelectedGameObject(nullptr);

    GameObject* press = EventHandlerOf<IPointerDownHandler>(hit);
    Execute<IPointerDownHandler>(press, [&](IPointerDownHandler& h) { h.OnPointerDown(data); });
    // An object that takes clicks but not presses still owns the press.
    if (press == nullptr) press = EventHandlerOf<IPointerClickHandler>(hit);
    // Set after OnPointerDown has run, so that handler does not yet find the object of this press
    // here.
    data.pointerPress = press;
    data.pointerDrag = EventHandlerOf<IDragHandler>(hit);
}

void InputModule::Move(PointerState& state, Vector2 position) {
    auto& data = state.data;
    data.delta = position - data.position;
    data.position = position;
    // A pointer held still sends no drag events.
    if (data.delta == Vector2{}) return;
    Execute<IDragHandler>(data.pointerDrag.Get(), [&](IDragHandler& h) { h.OnDrag(data); });
}

void InputModule::Release(PointerState& state, std::optional<Vector2> screenSize) {
    auto& data = state.data;
    state.pressed = false;
    GameObject* press = data.pointerPress.Get();
    Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
    // Cast after OnPointerUp, so what that handler moves or hides counts. Comparing the click
    // handlers rather than the objects hit lets a press on one child and a release on another
    // still click their common parent.
    GameObject* over = EventHandlerOf<IPointerClickHandler>(RaycastTop(engine(), data.position, screenSize));
    if (press != nullptr && press == over)
        Execute<IPointerClickHandler>(press, [&](IPointerClickHandler& h) { h.OnPointerClick(data); });
    data.pointerPress.Reset();
    data.pointerDrag.Reset();
}

void InputModule::Keyboard(const UiInputFrame& frame) {
    auto* eventSystem = EventSystem::Current(engine());
    // Read once for the whole frame: a handler that changes the selection does not redirect the
    // remaining text and keys.
    GameObject* selected = eventSystem != nullptr ? eventSystem->selectedGameObject() : nullptr;
    if (selected == nullptr) return;
    // One event per character, so each typed character is one change of a field.
    for (std::size_t i = 0; i < frame.typed.size();) {
        // UTF-8 continuation bytes have the top bits 10. For the bytes C3 A9, A9 & C0 is 80, so
        // both go out as one character.
        std::size_t end = i + 1;
        while (end < frame.typed.size() && (static_cast<unsigned char>(frame.typed[end]) & 0xC0u) == 0x80u) ++end;
        const std::string_view character(frame.typed.data() + i, end - i);
        Execute<ITextInputHandler>(selected, [&](ITextInputHandler& h) { h.OnTextInput(character); });
        i = end;
    }
    // Keys follow all the text, so the order between the two within one frame is not kept.
    for (EditKey key : frame.keys)
        Execute<ITextInputHandler>(selected, [&](ITextInputHandler& h) { h.OnEditKey(key); });
}

}  // namespace Platform::UI
