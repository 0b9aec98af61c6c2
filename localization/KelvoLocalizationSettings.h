#pragma once

#include "localization/LanguageCode.h"
#include "platform/json/JsonFields.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Kelvo::Framework::Localization {

// The layer's settings, a JSON resource of the app ("Languages/KelvoLocalizationSettings").
struct KelvoLocalizationSettings {
    // The sheets every language has. The first is the default sheet; its files decide
    // which languages are available.
    std::optional<std::vector<std::string>> sheetTitles;
    // Start in the device's language when its files exist.
    bool useSystemLanguagePerDefault = true;
    // The start language otherwise.
    std::string defaultLangCode = "EN";

    PIM_JSON_FIELDS(KelvoLocalizationSettings, sheetTitles, useSystemLanguagePerDefault, defaultLangCode)

    // The code named by `langCode` in any case ("es" is ES). A text that names no
    // language is logged as an error and gives EN.
    [[nodiscard]] static LanguageCode GetLanguageEnum(std::string_view langCode);
};

}  // namespace Kelvo::Framework::Localization
