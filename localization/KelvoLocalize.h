#pragma once

#include "localization/LanguageCode.h"
#include "platform/engine/Behaviour.h"

#include <string>

namespace Kelvo::Framework::Localization {

// Beside a text label: writes the text of `key` in the current language into it when it
// becomes active, when the scene starts and after every language switch, so fixed
// captions need no code.
class KelvoLocalize : public Platform::Behaviour {
public:
    // Scene-configured. An empty key clears the label; an empty sheet is the default one.
    std::string key;
    std::string sheet;

    KelvoLocalize();

    void OnActivated() override { Localize(); }
    void OnSceneStart() override { Localize(); }

    // Refreshes the label now (a panel puts a caption back to its localized text).
    void Localize();
    // The receiver of the switch notification; the code is not examined.
    void KelvoChangedLanguage(LanguageCode code);
};

}  // namespace Kelvo::Framework::Localization
