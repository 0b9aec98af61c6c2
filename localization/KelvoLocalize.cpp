/*
 * Keeps a label's caption in the current language: activation, scene start and the switch message
 * all end in Localize, which looks the text up afresh and overwrites the label.
 */
#include "localization/KelvoLocalize.h"

#include "localization/KelvoLanguage.h"
#include "platform/engine/GameObject.h"
#include "platform/toolkit/Text.h"

namespace Kelvo::Framework::Localization {

KelvoLocalize::KelvoLocalize() {
    Receive(KelvoLanguage::CHANGED_LANGUAGE_MESSAGE, [this](const Platform::MessageArg& arg) {
        // The pointer form of any_cast gives null instead of throwing when the message carries no
        // LanguageCode; the label is refreshed either way.
        const auto* code = std::any_cast<LanguageCode>(&arg);
        KelvoChangedLanguage(code != nullptr ? *code : LanguageCode::N);
    });
}

void KelvoLocalize::Localize() {
    const std::string text = key.empty()     ? std::string()
                             : sheet.empty() ? KelvoLanguage::Get(key)
                                             : KelvoLanguage::Get(key, sheet);
    if (auto* label = gameObject().GetComponent<Platform::Toolkit::Text>()) label->text = text;
}

void KelvoLocalize::KelvoChangedLanguage(LanguageCode /*code*/) { Localize(); }

}  // namespace Kelvo::Framework::Localization
