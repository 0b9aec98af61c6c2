#pragma once

#include "localization/KelvoLocalizationSettings.h"
#include "localization/LanguageCode.h"
#include "localization/LanguageSheet.h"
#include "platform/storage/FileReader.h"
#include "platform/system/SystemInfo.h"

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Kelvo::Framework::Localization {

// The texts of the current language, in named sheets, read from the XML resources
// "Languages/" + code + "_" + sheet. Process-wide (one state per run); the first use of
// any operation finds the available languages, picks the start language and loads it.
// Every switch stores the code under "R4V_lastLanguage" and then tells every active
// root object "KelvoChangedLanguage" with the new code.
class KelvoLanguage {
public:
    static constexpr const char* CHANGED_LANGUAGE_MESSAGE = "KelvoChangedLanguage";
    static constexpr const char* LAST_LANGUAGE_KEY = "R4V_lastLanguage";
    // Only its file name without extension is used: the record is the resource
    // "Languages/" + that name.
    static constexpr const char* settingsAssetPath =
        "Assets/Localization/Resources/Languages/KelvoLocalizationSettings.asset";

    [[nodiscard]] static const KelvoLocalizationSettings& settings();
    [[nodiscard]] static std::vector<std::string> GetLanguages();

    // True once the language and all its sheets are loaded. An unavailable language
    // leaves the current one; the very first switch then falls back to the first
    // available language (and still answers false). A malformed file ends the switch at
    // its sheet with the entries read so far, logged, false and without notification.
    static bool SwitchLanguage(LanguageCode code);
    static bool SwitchLanguage(std::string_view langCode);
    [[nodiscard]] static LanguageCode CurrentLanguage();

    // The text of `key`: "!" + key + "!" when the sheet lacks it; the empty text (and an
    // error line) when the sheet is not loaded. Without a sheet: the first sheet title.
    [[nodiscard]] static std::string Get(std::string_view key);
    [[nodiscard]] static std::string Get(std::string_view key, std::string_view sheetTitle);
    [[nodiscard]] static bool Has(std::string_view key);
    [[nodiscard]] static bool Has(std::string_view key, std::string_view sheetTitle);

    // The file of "Languages/Assets/" + current code + "/" + name, of any kind.
    [[nodiscard]] static std::optional<std::filesystem::path> GetAsset(std::string_view name);

    [[nodiscard]] static LanguageCode LanguageNameToCode(Platform::SystemLanguage name);

private:
    using EntrySheets = std::map<std::string, LanguageSheet, std::less<>>;
    // A language's default sheet, read to learn whether the language is available.
    struct Probe {
        LanguageCode language;
        Platform::FileRead read;
    };
    struct State {
        bool initialized = false;
        std::optional<KelvoLocalizationSettings> _settings;
        // Listed when first needed (`GetLanguages`, a fallback): a start asks only about
        // the languages it may choose.
        std::optional<std::vector<std::string>> availableLanguages;
        LanguageCode currentLanguage = LanguageCode::N;
        std::optional<EntrySheets> currentEntrySheets;
        std::optional<Probe> probe;  // the last one, until the switch it was made for
    };

    static State& Initialized();
    static void Initialize(State& state);
    static const std::vector<std::string>& AvailableLanguages(State& state);
    static LanguageCode StartLanguage(State& state);
    static const KelvoLocalizationSettings& Settings(State& state);
    static bool IsAvailable(State& state, LanguageCode code);
    static bool Switch(State& state, LanguageCode language);
    static std::string FirstSheetTitle(State& state);
};

}  // namespace Kelvo::Framework::Localization
