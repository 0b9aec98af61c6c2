#pragma once

#include "platform/engine/Ref.h"
#include "platform/math/Vector2.h"
#include "platform/signal/Connection.h"

#include <map>

namespace Platform {

class Engine;
class GameObject;
class ScrollView;

// Delivers the widget package's click notification "OnClick" to the object under a tap:
// the topmost raycast-target widget under the point where a finger (or the primary mouse
// button) went down, if the same one is under the point where it came up, and no canvas
// of the toolkit covers either point (Toolkit::PointerTarget). A press that
// travels more than DRAG_THRESHOLD pixels is a drag instead: it scrolls the scroll view
// around what it pressed, and clicks nothing. The mouse wheel scrolls the scroll view
// around what is under the pointer, WHEEL_AMOUNT for each notch turned towards the user
// (or to the right).
class EventSystem {
public:
    explicit EventSystem(Engine& engine);
    EventSystem(const EventSystem&) = delete;
    EventSystem& operator=(const EventSystem&) = delete;

    [[nodiscard]] static EventSystem& Of(Engine& engine);

    // The topmost raycast-target widget's object at a screen point, if any, whatever
    // covers it; what takes a tap is Toolkit::PointerTarget's answer.
    [[nodiscard]] GameObject* HitTest(Vector2 point) const { return TopWidget(_engine, point); }
    [[nodiscard]] static GameObject* TopWidget(const Engine& engine, Vector2 point);

    static constexpr float DRAG_THRESHOLD = 10.0f;
    static constexpr float WHEEL_AMOUNT = 6.0f;

private:
    struct Press {
        Vector2 start;
        Vector2 last;
        Ref<GameObject> target;
        Ref<ScrollView> scroll;
        bool dragging = false;
    };
    void Poll();
    // The widget that takes the pointer at `point`: none where a canvas covers it.
    [[nodiscard]] GameObject* Target(Vector2 point) const;
    void Down(int pointer, Vector2 at);
    void Move(int pointer, Vector2 at);
    void Up(int pointer, Vector2 at);
    void Wheel(Vector2 at, Vector2 notches) const;

    Engine& _engine;
    std::map<int, Press> _presses;
    Connection _poll;
};

}  // namespace Platform
