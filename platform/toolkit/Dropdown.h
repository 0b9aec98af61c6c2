#pragma once

#include "platform/engine/Ref.h"
#include "platform/signal/Signal.h"
#include "platform/toolkit/Selectable.h"

#include <string>
#include <vector>

namespace Platform {
class GameObject;
}

namespace Platform::Toolkit {

class Text;

// A choice among options. A click opens the list of options over the canvas, below the
// control; clicking an option chooses it, clicking beside the list closes it. The value is
// the chosen option's index, -1 for none. The caption shows the chosen option's text; with
// none chosen it keeps its own text (a prompt).
class Dropdown : public Selectable, public IPointerClickHandler {
public:
    struct OptionData {
        std::string text;
    };

    Ref<Text> captionText;
    std::vector<OptionData> options;
    float itemHeight = 40.0f;
    Signal<int> onValueChanged;

    [[nodiscard]] int value() const noexcept { return _value; }
    // Clamped to -1 .. the last option; notifies only on a change.
    void SetValue(int value);
    // No options and no choice; the caption keeps its text.
    void ClearOptions();
    void AddOptions(const std::vector<std::string>& texts);

    [[nodiscard]] bool IsExpanded() const { return static_cast<bool>(_list); }
    void Show();
    void Hide();

    void OnDeactivated() override { Hide(); }
    void OnPointerClick(PointerEventData& eventData) override;

private:
    void RefreshShownValue() const;
    int _value = -1;
    Ref<GameObject> _list;
};

}  // namespace Platform::Toolkit
