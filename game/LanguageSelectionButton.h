#pragma once

#include "platform/engine/Behaviour.h"

// Cycles the widget package's own label language, one known language per click.
class LanguageSelectionButton : public Platform::Behaviour {
public:
    void OnClick();
    void OnCreated() override;
    void OnSceneStart() override;
    [[nodiscard]] int currentLanguage() const noexcept { return _currentLanguage; }

private:
    int _currentLanguage = 0;
};
