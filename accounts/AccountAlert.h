#pragma once

#include "ui/EAlertType.h"

#include <string>

namespace Kelvo::Framework::UI {

class AlertPanel;

// The alert popup as the account panels use it, each step a no-op without a UI root or
// popup: texts come from the panel's language sheet by key.
class AccountAlert {
public:
    explicit AccountAlert(std::string sheet) : _sheet(std::move(sheet)) {}

    [[nodiscard]] std::string Text(const std::string& key) const;
    [[nodiscard]] static AlertPanel* popup();

    // The look and text, then opened at once.
    void Show(const std::string& text, EAlertType type) const;
    // The look and text of an open popup, with the look's sound.
    void Change(const std::string& text, EAlertType type, bool playSFX) const;
    void Hide() const;
    // Hides the popup after `delay` seconds (scheduled on the popup).
    void HideAfter(float delay) const;

private:
    std::string _sheet;
};

}  // namespace Kelvo::Framework::UI
