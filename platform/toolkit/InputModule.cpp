/*
 * Runs the user interface's input once per frame: the poller passes what ReadDevices gathers to
 * Process, which takes each pointer through Press, Move and Release and handles the keyboard last.
 * _pointers carries a press across frames: an entry is made when a pointer goes down, remembers
 * which objects took the press and the drag, and is erased on release. Targets are found by
 * climbing from the object hit to the nearest one with a fitting handler, and Execute calls them.
 */
#include "platform/toolkit/InputModule.h"

#include "platform/engine/Engine.h"
#include "platform/input/Input.h"
#include "platform/input/Screen.h"
#include "platform/input/TextInput.h"
#include "platform/toolkit/EventSystem.h"
#include "platform/toolkit/ExecuteEvents.h"
#include "platform/toolkit/PointerTarget.h"

#include <set>

namespace Platform::Toolkit {

void InputModule::OnActivated() {
    static_cast<void>(Input::Of(engine()));  // made first, its poller takes the devices' events first
    _poll = engine().AddFramePoller([this] { Process(ReadDevices()); });
}

void InputModule::OnDeactivated() {
    _poll.Disconnect();
    // Presses in progress are forgotten without a release or a click.
    _pointers.clear();
}

UiInputFrame InputModule::ReadDevices() {
    UiInputFrame frame;
    const Input& input = Input::Of(engine());
    for (const Touch& touch : input.touches()) {
        const bool ended = touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled;
        // A finger that went down and up between two frames arrives as ended only.
        const bool began = touch.phase == TouchPhase::Began || (ended && !_pointers.contains(touch.fingerId));
        // A quick tap is passed with both flags set, so Process presses and releases it in the
        // same frame.
        frame.pointers.push_back({touch.fingerId, touch.position, began, ended});
    }
    // Button-up is asked for as well, because the button may no longer count as held in the frame
    // it is released.
    if (input.GetMouseButton(0) || input.GetMouseButtonDown(0) || input.GetMouseButtonUp(0)) {
        const Vector3 mouse = input.mousePosition();
        frame.pointers.push_back(
            {UiInputFrame::MOUSE, {mouse.x, mouse.y}, input.GetMouseButtonDown(0), input.GetMouseButtonUp(0)});
    }
    const Screen& screen = Screen::Of(engine());
    frame.screenSize = Vector2{static_cast<float>(screen.width()), static_cast<float>(screen.height())};
    auto& text = TextInput::Of(engine());
    // Typed text and keys are taken each frame even if nothing is selected; Keyboard then drops
    // them.
    frame.typed = text.TakeTyped();
    frame.keys = text.TakeKeys();
    return frame;
}

void InputModule::Process(const UiInputFrame& frame) {
    std::set<int> seen;
    for (const auto& pointer : frame.pointers) {
        seen.insert(pointer.id);
        if (pointer.down) {
            auto& data = _pointers[pointer.id];
            // Starts from a clean state in case an entry with this id is left from an earlier
            // press.
            data = {};
            data.pointerId = pointer.id;
            data.screenSize = frame.screenSize;
            Press(data, pointer.position, frame.screenSize);
        }
        auto it = _pointers.find(pointer.id);
        if (it == _pointers.end()) continue;  // held since before this module saw it go down
        // In the frame of the press the position is unchanged, so this sends no drag. When a
        // pointer moves and goes up in one frame, the drag comes before the release.
        Move(it->second, pointer.position);
        if (pointer.up) {
            Release(it->second, frame.screenSize);
            _pointers.erase(pointer.id);
        }
    }
    for (auto it = _pointers.begin(); it != _pointers.end();) {
        if (seen.contains(it->first)) {
            ++it;
            continue;
        }
        // The pointer has no position in this frame, so it is released where it was last seen, and
        // that can still make a click.
        Release(it->second, frame.screenSize);
        it = _pointers.erase(it);
    }
    // Comes after the pointers, so text typed in the frame of a press goes to the selection that
    // press leaves.
    Keyboard(frame);
}

void InputModule::Press(PointerEventData& data, Vector2 position, std::optional<Vector2> screenSize) {
    data.position = data.pressPosition = position;
    data.delta = {};
    GameObject* hit = PointerTarget::At(engine(), position, screenSize).canvasObject();

    // Pressing anything other than the selected object takes the keyboard from it.
    if (auto* eventSystem = EventSystem::Current(engine());
        eventSystem != nullptr && EventHandlerOf<ISelectHandler>(hit) != eventSystem->selectedGameObject())
        eventSystem->SetSelectedGameObject(nullptr);

    // Null if nothing was hit or no object up the chain takes presses; Execute then does nothing.
    GameObject* press = EventHandlerOf<IPointerDownHandler>(hit);
    Execute<IPointerDownHandler>(press, [&](IPointerDownHandler& h) { h.OnPointerDown(data); });
    // An object that takes clicks but not presses still owns the press.
    if (press == nullptr) press = EventHandlerOf<IPointerClickHandler>(hit);
    data.pointerPress = press;
    // Looked up apart from the press, so a child can own the press while a parent gets the drag.
    data.pointerDrag = EventHandlerOf<IDragHandler>(hit);
}

void InputModule::Move(PointerEventData& data, Vector2 position) {
    // Going from (100, 50) to (104, 50) gives a delta of (4, 0); a pointer at rest gives zero and
    // sends nothing.
    data.delta = position - data.position;
    data.position = position;
    if (data.delta == Vector2{}) return;
    Execute<IDragHandler>(data.pointerDrag.Get(), [&](IDragHandler& h) { h.OnDrag(data); });
}

void InputModule::Release(PointerEventData& data, std::optional<Vector2> screenSize) {
    // Null if the object has been destroyed since the press; then neither the up event nor a click
    // is sent.
    GameObject* press = data.pointerPress.Get();
    Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
    GameObject* over =
        EventHandlerOf<IPointerClickHandler>(PointerTarget::At(engine(), data.position, screenSize).canvasObject());
    // Sliding off before letting go gives no click, and neither does a press taken by a child when
    // only its parent takes clicks.
    if (press != nullptr && press == over)
        Execute<IPointerClickHandler>(press, [&](IPointerClickHandler& h) { h.OnPointerClick(data); });
    data.pointerPress.Reset();
    data.pointerDrag.Reset();
}

void InputModule::Keyboard(const UiInputFrame& frame) {
    auto* eventSystem = EventSystem::Current(engine());
    GameObject* selected = eventSystem != nullptr ? eventSystem->selectedGameObject() : nullptr;
    if (selected == nullptr) return;
    // One event per character, so each typed character is one change of a field.
    for (std::size_t i = 0; i < frame.typed.size();) {
        // For "é", bytes C3 A9, end moves from i + 1 to i + 2, so both bytes go out as one event.
        std::size_t end = i + 1;
        while (end < frame.typed.size() && (static_cast<unsigned char>(frame.typed[end]) & 0xC0u) == 0x80u) ++end;
        const std::string_view character(frame.typed.data() + i, end - i);
        Execute<ITextInputHandler>(selected, [&](ITextInputHandler& h) { h.OnTextInput(character); });
        i = end;
    }
    // Keys follow the whole of the frame's text: "ab" with a Backspace gives "a", "ab", then "a".
    for (EditKey key : frame.keys)
        Execute<ITextInputHandler>(selected, [&](ITextInputHandler& h) { h.OnEditKey(key); });
}

}  // namespace Platform::Toolkit
