/*
 * Shows a choice by building a temporary list of objects under the root canvas. Show creates the
 * list, a blocker and one item per option; each carries a DropdownItem that reports a click back
 * through SetValue and Hide. _list is the only record of being open, so Show does nothing while it
 * is set and Hide clears it.
 */
#include "platform/toolkit/Dropdown.h"

#include "platform/engine/Engine.h"
#include "platform/toolkit/Canvas.h"
#include "platform/toolkit/Image.h"
#include "platform/toolkit/RectTransform.h"
#include "platform/toolkit/Text.h"

#include <algorithm>

namespace Platform::Toolkit {

namespace {

// A click on an option of an open list, or on the blocker beside it (index -1).
class DropdownItem : public Component, public IPointerClickHandler {
public:
    DropdownItem(Dropdown& dropdown, int index) : _dropdown(dropdown), _index(index) {}
    void OnPointerClick(PointerEventData&) override {
        // The list hangs under the canvas, not under the dropdown, so the dropdown can be gone
        // before its items.
        Dropdown* dropdown = _dropdown.Get();
        if (dropdown == nullptr) return;
        // The blocker's -1 must not reach SetValue, where it would clear the choice instead of
        // just closing the list.
        if (_index >= 0) dropdown->SetValue(_index);
        dropdown->Hide();
    }

private:
    Ref<Dropdown> _dropdown;
    int _index;
};

GameObject* RootCanvasObject(GameObject& object) {
    GameObject* root = nullptr;
    // Keeps overwriting root on the way up, so the outermost canvas is returned, or null without
    // one.
    for (GameObject* o = &object; o != nullptr; o = o->parent())
        if (o->GetComponent<Canvas>() != nullptr) root = o;
    return root;
}

}  // namespace

void Dropdown::SetValue(int value) {
    // With three options 7 becomes 2 and -5 becomes -1; with no options the result is -1.
    value = std::clamp(value, -1, static_cast<int>(options.size()) - 1);
    if (value == _value) return;
    // Stored before the signal, so a listener that asks value() gets the new choice.
    _value = value;
    RefreshShownValue();
    onValueChanged.Emit(_value);
}

void Dropdown::ClearOptions() {
    options.clear();
    // Resets the choice without emitting onValueChanged.
    _value = -1;
}

void Dropdown::AddOptions(const std::vector<std::string>& texts) {
    for (const auto& text : texts) options.push_back({text});
    RefreshShownValue();
}

void Dropdown::RefreshShownValue() const {
    if (captionText && _value >= 0 && _value < static_cast<int>(options.size()))
        captionText->text = options[static_cast<std::size_t>(_value)].text;
}

void Dropdown::OnPointerClick(PointerEventData&) {
    if (IsInteractable() && !IsExpanded()) Show();
}

void Dropdown::Show() {
    GameObject* canvas = RootCanvasObject(gameObject());
    if (canvas == nullptr || IsExpanded()) return;
    const Rect below = Resolve(gameObject()).OnCanvas();

    GameObject& list = engine().CreateObject("Dropdown List", canvas);
    list.AddComponent<RectTransform>().Stretch();
    GameObject& blocker = engine().CreateObject("Blocker", &list);
    blocker.AddComponent<RectTransform>().Stretch();
    // Invisible, but still a raycast target, so it catches clicks beside the items.
    blocker.AddComponent<Image>().color = Color::Clear();
    blocker.AddComponent<DropdownItem>(*this, -1);
    for (std::size_t i = 0; i < options.size(); ++i) {
        GameObject& item = engine().CreateObject("Item " + std::to_string(i) + ": " + options[i].text, &list);
        auto& rect = item.AddComponent<RectTransform>();
        const float top = below.min.y - itemHeight * static_cast<float>(i);
        // The list fills the canvas, so with both anchors at zero the offsets can be canvas
        // coordinates.
        rect.anchorMin = rect.anchorMax = {0.0f, 0.0f};
        // With the control's lower edge at 200 and itemHeight 40, item 0 spans 160 to 200 and item
        // 1 spans 120 to 160.
        rect.offsetMin = {below.min.x, top - itemHeight};
        rect.offsetMax = {below.max.x, top};
        item.AddComponent<Image>();
        item.AddComponent<DropdownItem>(*this, static_cast<int>(i));
        GameObject& label = engine().CreateObject("Item Label", &item);
        label.AddComponent<RectTransform>().Stretch({10.0f, 0.0f}, {-10.0f, 0.0f});
        auto& text = label.AddComponent<Text>();
        text.text = options[i].text;
        text.alignment = TextAnchor::MiddleLeft;
        text.raycastTarget = false;
    }
    _list = &list;
}

void Dropdown::Hide() {
    if (GameObject* list = _list.Get()) engine().Destroy(*list);
    // Makes IsExpanded false at once, so the list can be opened again.
    _list.Reset();
}

}  // namespace Platform::Toolkit
