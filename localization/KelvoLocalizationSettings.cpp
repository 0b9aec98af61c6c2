/*
 * Turns the text of a language code into its enum value, upper-casing ASCII letters first because
 * the name lookup matches case exactly.
 */
#include "localization/KelvoLocalizationSettings.h"

#include "platform/engine/Engine.h"

namespace Kelvo::Framework::Localization {

LanguageCode KelvoLocalizationSettings::GetLanguageEnum(std::string_view langCode) {
    std::string upper(langCode);
    for (char& c : upper)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    if (auto code = LanguageCodeFromName(upper)) return *code;
    // Without a current engine there is no log, and EN is returned silently.
    if (auto* engine = Platform::Engine::CurrentOrNull())
        engine->log().Error("ERORR: There is no language: [" + upper + "]");
    return LanguageCode::EN;
}

}  // namespace Kelvo::Framework::Localization
