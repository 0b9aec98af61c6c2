#pragma once

#include "platform/engine/Ref.h"
#include "platform/signal/Signal.h"
#include "platform/toolkit/Selectable.h"

namespace Platform::Toolkit {

class RectTransform;

// A vertical scrollbar, bottom to top: value 0 puts the handle at the bottom, 1 at the top
// (the beginning of what it scrolls). Dragging the handle moves it with the pointer; a
// press on the track beside the handle moves it one handle size towards the press.
class Scrollbar : public Selectable, public IDragHandler {
public:
    Ref<RectTransform> handleRect;  // a child spanning the track; the bar sets its anchors
    Signal<float> onValueChanged;

    [[nodiscard]] float value() const noexcept { return _value; }
    // Clamped to 0 .. 1; notifies only on a change.
    void SetValue(float value);
    [[nodiscard]] float size() const noexcept { return _size; }
    // The handle's share of the track, 0 .. 1.
    void SetSize(float size);

    void OnActivated() override { PlaceHandle(); }
    void OnPointerDown(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;

private:
    void PlaceHandle() const;
    float _value = 1.0f;
    float _size = 0.2f;
    bool _dragging = false;
};

}  // namespace Platform::Toolkit
