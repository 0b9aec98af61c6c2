/*
 * Keeps an index into the known languages, matched to the current language at scene start and
 * moved on, with wrap-around, by each OnClick message. The list is read afresh on every click, and
 * nothing happens while it is missing or empty.
 */
#include "game/LanguageSelectionButton.h"

#include "platform/engine/Engine.h"
#include "platform/widgets/WidgetLocalization.h"

using namespace Platform;

void LanguageSelectionButton::OnCreated() {
    Receive("OnClick", [this] { OnClick(); });
}

void LanguageSelectionButton::OnSceneStart() {
    const auto& l10n = WidgetLocalization::Of(engine());
    const auto& known = l10n.knownLanguages();
    if (!known) return;
    // A current language that is not in the list leaves the index at 0, so the first click picks
    // the second entry, if there is one.
    for (std::size_t i = 0; i < known->size(); ++i)
        if ((*known)[i] == l10n.language()) _currentLanguage = static_cast<int>(i);
}

void LanguageSelectionButton::OnClick() {
    auto& l10n = WidgetLocalization::Of(engine());
    const auto& known = l10n.knownLanguages();
    if (!known || known->empty()) return;
    _currentLanguage = (_currentLanguage + 1) % static_cast<int>(known->size());
    if (_currentLanguage < 0) _currentLanguage += static_cast<int>(known->size());
    l10n.SetLanguage((*known)[static_cast<std::size_t>(_currentLanguage)]);
}
