#pragma once

#include "platform/input/TextInput.h"
#include "platform/toolkit/PointerEventData.h"

#include <string_view>

namespace Platform::Toolkit {

// What a component on a user-interface object can take from the event system. An event
// goes to the object under the pointer, or to the nearest parent that takes it.
class IPointerDownHandler {
public:
    virtual void OnPointerDown(PointerEventData& eventData) = 0;

protected:
    ~IPointerDownHandler() = default;
};

class IPointerUpHandler {
public:
    virtual void OnPointerUp(PointerEventData& eventData) = 0;

protected:
    ~IPointerUpHandler() = default;
};

// A press and a release over the same object.
class IPointerClickHandler {
public:
    virtual void OnPointerClick(PointerEventData& eventData) = 0;

protected:
    ~IPointerClickHandler() = default;
};

// The pointer moving while it is pressed.
class IDragHandler {
public:
    virtual void OnDrag(PointerEventData& eventData) = 0;

protected:
    ~IDragHandler() = default;
};

// Becoming, or ceasing to be, the selected object that keyboard input goes to.
class ISelectHandler {
public:
    virtual void OnSelect() = 0;
    virtual void OnDeselect() = 0;

protected:
    ~ISelectHandler() = default;
};

// Typed text and editing keys, for the selected object.
class ITextInputHandler {
public:
    virtual void OnTextInput(std::string_view text) = 0;
    virtual void OnEditKey(EditKey key) = 0;

protected:
    ~ITextInputHandler() = default;
};

}  // namespace Platform::Toolkit
