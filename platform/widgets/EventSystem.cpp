/*
 * Turns each frame's touches and mouse state into clicks, drags and wheel scrolling. Poll feeds
 * fingers and the primary mouse button through Down, Move and Up, which share one Press per
 * pointer in _presses. Down creates the Press, Move may turn it into a drag, and Up removes it and
 * sends the click only if no drag began. A cancelled touch drops its Press without a click.
 */
#include "platform/widgets/EventSystem.h"

#include "platform/engine/Engine.h"
#include "platform/input/Input.h"
#include "platform/input/Screen.h"
#include "platform/toolkit/PointerTarget.h"
#include "platform/widgets/ScrollView.h"
#include "platform/widgets/Widget.h"

#include <cmath>

namespace Platform {

namespace {
// Shares the keys of _presses with finger ids, so it must differ from all of them.
constexpr int MOUSE_POINTER = -1;
}

EventSystem::EventSystem(Engine& engine) : _engine(engine) {
    static_cast<void>(Input::Of(engine));  // its poller must run before ours
    _poll = engine.AddFramePoller([this] { Poll(); });
}

EventSystem& EventSystem::Of(Engine& engine) { return engine.services().Get<EventSystem>(); }

GameObject* EventSystem::TopWidget(const Engine& engine, Vector2 point) {
    GameObject* top = nullptr;
    // There is no early exit: a later match replaces an earlier one, so the search order decides
    // what is on top.
    for (const Widget* w : engine.FindObjectsOfType<Widget>())
        if (w->raycastTarget && w->screenRect().Contains(point)) top = &w->gameObject();
    return top;
}

GameObject* EventSystem::Target(Vector2 point) const {
    const Screen& screen = Screen::Of(_engine);
    const Vector2 size{static_cast<float>(screen.width()), static_cast<float>(screen.height())};
    return Toolkit::PointerTarget::At(_engine, point, size).widgetObject();
}

void EventSystem::Poll() {
    const Input& input = Input::Of(_engine);
    for (const Touch& t : input.touches()) {
        switch (t.phase) {
            case TouchPhase::Began: Down(t.fingerId, t.position); break;
            case TouchPhase::Moved: Move(t.fingerId, t.position); break;
            case TouchPhase::Ended: Up(t.fingerId, t.position); break;
            case TouchPhase::Canceled: _presses.erase(t.fingerId); break;
            case TouchPhase::Stationary: break;
        }
    }
    const Vector3 mouse = input.mousePosition();
    const Vector2 at{mouse.x, mouse.y};
    // Down, Move, Up in this order lets a press and release reported in one frame still find its
    // Press and click.
    if (input.GetMouseButtonDown(0)) Down(MOUSE_POINTER, at);
    if (input.GetMouseButton(0) || input.GetMouseButtonUp(0)) Move(MOUSE_POINTER, at);
    if (input.GetMouseButtonUp(0)) Up(MOUSE_POINTER, at);
    if (input.mouseScrollDelta() != Vector2{}) Wheel(at, input.mouseScrollDelta());
}

void EventSystem::Wheel(Vector2 at, Vector2 notches) const {
    GameObject* hit = Target(at);
    if (auto* scroll = hit != nullptr ? hit->GetComponentInParent<ScrollView>() : nullptr)
        scroll->Scroll(WHEEL_AMOUNT * (notches.x - notches.y));
}

void EventSystem::Down(int pointer, Vector2 at) {
    Press press;
    press.start = at;
    press.last = at;
    if (GameObject* hit = Target(at)) {
        press.target = hit;
        press.scroll = hit->GetComponentInParent<ScrollView>();
    }
    _presses[pointer] = press;
}

void EventSystem::Move(int pointer, Vector2 at) {
    const auto it = _presses.find(pointer);
    if (it == _presses.end()) return;
    Press& press = it->second;
    // Moving by (6, 8) is exactly 10 and still a tap. Once set, dragging stays set even if the
    // pointer comes back.
    if (!press.dragging && std::hypot(at.x - press.start.x, at.y - press.start.y) > DRAG_THRESHOLD)
        press.dragging = true;
    // The content follows the pointer: going from x = 100 to 90 passes +10, towards the right end.
    if (press.dragging && press.scroll) press.scroll->Drag(press.last.x - at.x);
    press.last = at;
}

void EventSystem::Up(int pointer, Vector2 at) {
    // Takes in the final movement first, so a release far from the start counts as a drag.
    Move(pointer, at);
    const auto it = _presses.find(pointer);
    if (it == _presses.end()) return;
    // Copied because erasing destroys the map's Press.
    const Press press = it->second;
    _presses.erase(it);
    if (press.dragging || !press.target) return;
    if (GameObject* hit = Target(at); hit == press.target.Get()) hit->SendMessage("OnClick");
}

}  // namespace Platform
