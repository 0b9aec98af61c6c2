/*
 * Keeps a value and a handle size and turns them into the handle's anchors. A press decides
 * whether later drags count, and both change the value through SetValue, which places the handle
 * before it emits.
 */
#include "platform/toolkit/Scrollbar.h"

#include "platform/engine/GameObject.h"
#include "platform/toolkit/Raycaster.h"
#include "platform/toolkit/RectTransform.h"

#include <algorithm>

namespace Platform::Toolkit {

void Scrollbar::SetValue(float value) {
    value = std::clamp(value, 0.0f, 1.0f);
    if (value == _value) return;
    _value = value;
    PlaceHandle();
    onValueChanged.Emit(_value);
}

void Scrollbar::SetSize(float size) {
    _size = std::clamp(size, 0.0f, 1.0f);
    PlaceHandle();
}

void Scrollbar::PlaceHandle() const {
    RectTransform* handle = handleRect.Get();
    if (handle == nullptr) return;
    // The handle's bottom moves only over the part of the track the handle leaves free: value 0.5
    // and size 0.2 give anchors 0.4 to 0.6.
    const float bottom = _value * (1.0f - _size);
    handle->anchorMin = {0.0f, bottom};
    handle->anchorMax = {1.0f, bottom + _size};
    handle->offsetMin = {};
    handle->offsetMax = {};
}

void Scrollbar::OnPointerDown(PointerEventData& eventData) {
    Selectable::OnPointerDown(eventData);
    // Cleared before the interactable test, so a refused press cannot leave an earlier drag
    // active.
    _dragging = false;
    if (!IsInteractable()) return;
    const Rect track = Resolve(gameObject()).OnCanvas();
    const float handleBottom = track.min.y + track.height() * _value * (1.0f - _size);
    const float handleTop = handleBottom + track.height() * _size;
    const float y = CanvasPoint(gameObject(), eventData.position, eventData.screenSize).y;
    if (y >= handleBottom && y <= handleTop) {
        _dragging = true;
    } else {
        SetValue(_value + (y > handleTop ? _size : -_size));
    }
}

void Scrollbar::OnDrag(PointerEventData& eventData) {
    if (!_dragging || !IsInteractable()) return;
    // Dividing by the free travel keeps the handle under the pointer: 40 units on a track of 100
    // with size 0.2 change the value by 0.5. At size 1 there is no travel and nothing to divide
    // by.
    const float travel = Resolve(gameObject()).OnCanvas().height() * (1.0f - _size);
    const Vector2 to = CanvasPoint(gameObject(), eventData.position, eventData.screenSize);
    const Vector2 from = CanvasPoint(gameObject(), eventData.position - eventData.delta, eventData.screenSize);
    if (travel > 0.0f) SetValue(_value + (to.y - from.y) / travel);
}

}  // namespace Platform::Toolkit
