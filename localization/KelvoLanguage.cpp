/*
 * Loads the text sheets of one language at a time and answers lookups by key. Lookups and switches
 * go through Initialized, which on first use reads the settings and switches to a start language.
 * SwitchLanguage asks IsAvailable, then Switch fills the sheets and tells the scene. They share
 * one State, holding the settings, the language list, the current sheets and a probe, the one
 * sheet read while testing a language.
 */
#include "localization/KelvoLanguage.h"

#include "core/RunScoped.h"
#include "localization/LanguageFileReader.h"
#include "localization/SceneNotifier.h"
#include "platform/engine/Engine.h"
#include "platform/json/Json.h"

#include <algorithm>
#include <array>
#include <utility>

namespace Kelvo::Framework::Localization {

namespace {

using Platform::SystemLanguage;

// The size must equal the number of pairs: a larger one would add zero-valued pairs at the end,
// which LanguageNameToCode would search too.
constexpr std::array<std::pair<SystemLanguage, LanguageCode>, 40> SYSTEM_LANGUAGES{{
    {SystemLanguage::Afrikaans, LanguageCode::AF},  {SystemLanguage::Arabic, LanguageCode::AR},
    {SystemLanguage::Basque, LanguageCode::EU},     {SystemLanguage::Belarusian, LanguageCode::BE},
    {SystemLanguage::Bulgarian, LanguageCode::BG},  {SystemLanguage::Catalan, LanguageCode::CA},
    {SystemLanguage::Chinese, LanguageCode::ZH},    {SystemLanguage::Czech, LanguageCode::CS},
    {SystemLanguage::Danish, LanguageCode::DA},     {SystemLanguage::Hungarian, LanguageCode::HU},
    {SystemLanguage::Dutch, LanguageCode::NL},      {SystemLanguage::English, LanguageCode::EN},
    {SystemLanguage::Estonian, LanguageCode::ET},   {SystemLanguage::Faroese, LanguageCode::FO},
    {SystemLanguage::Finnish, LanguageCode::FI},    {SystemLanguage::French, LanguageCode::FR},
    {SystemLanguage::German, LanguageCode::DE},     {SystemLanguage::Greek, LanguageCode::EL},
    {SystemLanguage::Hebrew, LanguageCode::HE},     {SystemLanguage::Portuguese, LanguageCode::PT},
    {SystemLanguage::Icelandic, LanguageCode::IS},  {SystemLanguage::Indonesian, LanguageCode::ID},
    {SystemLanguage::Italian, LanguageCode::IT},    {SystemLanguage::Japanese, LanguageCode::JA},
    {SystemLanguage::Korean, LanguageCode::KO},     {SystemLanguage::Latvian, LanguageCode::LV},
    {SystemLanguage::Lithuanian, LanguageCode::LT}, {SystemLanguage::Norwegian, LanguageCode::NO},
    {SystemLanguage::Polish, LanguageCode::PL},     {SystemLanguage::Romanian, LanguageCode::RO},
    {SystemLanguage::Russian, LanguageCode::RU},    {SystemLanguage::SerboCroatian, LanguageCode::SH},
    {SystemLanguage::Slovak, LanguageCode::SK},     {SystemLanguage::Slovenian, LanguageCode::SL},
    {SystemLanguage::Spanish, LanguageCode::ES},    {SystemLanguage::Swedish, LanguageCode::SV},
    {SystemLanguage::Thai, LanguageCode::TH},       {SystemLanguage::Turkish, LanguageCode::TR},
    {SystemLanguage::Ukrainian, LanguageCode::UK},  {SystemLanguage::Vietnamese, LanguageCode::VI},
}};

Platform::Engine& CurrentEngine() { return Platform::Engine::Current(); }

// AvailableLanguages takes names apart by this same pattern, code, underscore, title, so the two
// must change together.
std::string ResourcePath(LanguageCode code, std::string_view sheetTitle) {
    return "Languages/" + LanguageCodeName(code) + "_" + std::string(sheetTitle);
}

// Any text resource serves; the kinds they are written in are looked for first.
constexpr std::string_view SHEET_EXTENSION = ".xml";
constexpr std::string_view SETTINGS_EXTENSION = ".json";

Platform::FileRead ReadSheet(LanguageCode code, std::string_view sheetTitle) {
    return CurrentEngine().resources().ReadText(ResourcePath(code, sheetTitle), SHEET_EXTENSION);
}

}  // namespace

KelvoLanguage::State& KelvoLanguage::Initialized() {
    auto& state = Utils::RunScoped<State>();
    if (!state.initialized) Initialize(state);
    return state;
}

void KelvoLanguage::Initialize(State& state) {
    // Set first: the start-up switch notifies labels, which look texts up again.
    state.initialized = true;
    const auto& titles = Settings(state).sheetTitles;
    if (!titles || titles->empty()) {
        CurrentEngine().log().Info("None available");
        // Without titles an empty list is stored, so IsAvailable says no to each language without
        // reading a file for an empty title.
        state.availableLanguages.emplace();
    }
    // SwitchLanguage calls Initialized itself, so the flag set above is also what keeps this from
    // recursing without end.
    SwitchLanguage(StartLanguage(state));
}

// Listed once and then kept. From that moment IsAvailable answers from the list and no longer
// reads sheets.
const std::vector<std::string>& KelvoLanguage::AvailableLanguages(State& state) {
    if (state.availableLanguages) return *state.availableLanguages;
    auto& available = state.availableLanguages.emplace();
    // From one listing of the folder: no file is opened, none is kept. A language is
    // there when "<code>_<first title>" is; they are listed in the codes' order.
    const std::string suffix = "_" + FirstSheetTitle(state);
    std::vector<LanguageCode> present;
    for (const auto& name : CurrentEngine().resources().TextNamesIn("Languages")) {
        // With the suffix "_Menu", "EN_Menu" leaves "EN"; a bare "_Menu" has no code in front and
        // is passed over, as are prefixes that name no language.
        if (name.size() <= suffix.size() || !name.ends_with(suffix)) continue;
        if (auto code = LanguageCodeFromName(std::string_view(name).substr(0, name.size() - suffix.size())))
            present.push_back(*code);
    }
    std::ranges::sort(present);
    for (const LanguageCode code : present) available.push_back(LanguageCodeName(code));
    return available;
}

// Tries the device's language, or its culture when that is unknown, then the regional form for
// English or Portuguese, and last the default from the settings. The default is not checked here;
// SwitchLanguage does that.
LanguageCode KelvoLanguage::StartLanguage(State& state) {
    const auto& settings = Settings(state);
    const LanguageCode fallback = KelvoLocalizationSettings::GetLanguageEnum(settings.defaultLangCode);
    if (!settings.useSystemLanguagePerDefault) return fallback;

    const auto& system = CurrentEngine().system();
    LanguageCode device = LanguageNameToCode(system.systemLanguage);
    // "iv" is the code of the invariant culture, which stands for no language, so N is kept.
    if (device == LanguageCode::N)
        device = system.cultureLanguage == "iv" ? LanguageCode::N
                                                : KelvoLocalizationSettings::GetLanguageEnum(system.cultureLanguage);
    if (IsAvailable(state, device)) return device;
    if (device == LanguageCode::EN && IsAvailable(state, LanguageCode::EN_GB)) return LanguageCode::EN_GB;
    if (device == LanguageCode::PT && IsAvailable(state, LanguageCode::PT_BR)) return LanguageCode::PT_BR;
    return fallback;
}

// Read once: on failure the defaults are kept, so the error is logged a single time and later
// calls do not try again.
const KelvoLocalizationSettings& KelvoLanguage::Settings(State& state) {
    if (state._settings) return *state._settings;
    auto& engine = CurrentEngine();
    // Only the bare file name counts: a path such as "a/b/Name.ext" becomes "Languages/Name".
    const std::string name = "Languages/" + std::filesystem::path(settingsAssetPath).stem().string();
    state._settings.emplace();  // the defaults stand in when the record is missing or unreadable
    const auto read = engine.resources().ReadText(name, SETTINGS_EXTENSION);
    if (!read) {
        engine.log().Error("The localization settings \"" + name + "\" are missing: no language can be loaded");
        return *state._settings;
    }
    if (auto record = Platform::Json::TryRead<KelvoLocalizationSettings>(read.bytes))
        state._settings = std::move(*record);
    else
        engine.log().Error("The localization settings \"" + name + "\" are unreadable: " + record.error().what());
    return *state._settings;
}

bool KelvoLanguage::IsAvailable(State& state, LanguageCode code) {
    if (state.availableLanguages)
        return std::ranges::find(*state.availableLanguages, LanguageCodeName(code)) != state.availableLanguages->end();
    // Unlisted: the language's default sheet is read, which is the answer, and kept for
    // the switch that follows.
    if (!state.probe || state.probe->language != code)
        state.probe = Probe{code, ReadSheet(code, FirstSheetTitle(state))};
    // Being there is enough: whether the XML is valid shows only in Switch.
    return state.probe->read.outcome != Platform::FileRead::Outcome::Missing;
}

// Replaces the sheets with those of the language, which the caller has checked. A missing file
// leaves its sheet empty and the loop goes on; invalid XML ends it with false, before the scene is
// told.
bool KelvoLanguage::Switch(State& state, LanguageCode language) {
    auto& engine = CurrentEngine();
    engine.preferences().SetString(LAST_LANGUAGE_KEY, LanguageCodeName(language));
    state.currentLanguage = language;
    state.currentEntrySheets.emplace();
    // Taken out of the state so that its bytes are not kept after this switch. It holds the first
    // title's sheet, hence the test for i == 0 below.
    auto probe = std::exchange(state.probe, std::nullopt);
    const auto& titles = Settings(state).sheetTitles;
    for (std::size_t i = 0; titles && i < titles->size(); ++i) {
        const std::string& title = (*titles)[i];
        auto& sheet = (*state.currentEntrySheets)[title];
        // A title listed twice shares one sheet; clearing keeps only the later reading.
        sheet.clear();
        const std::string path = ResourcePath(language, title);
        const auto read =
            i == 0 && probe && probe->language == language ? std::move(probe->read) : ReadSheet(language, title);
        if (!read) engine.log().Warning("The language file \"" + path + "\" is missing: its sheet is empty");
        // The sheet is already in the map, so Get returns "!key!" for it and does not report an
        // unknown title.
        if (read.bytes.empty()) continue;
        if (auto error = LanguageFileReader::ReadEntries(read.bytes, sheet)) {
            engine.log().Error("The language file \"" + path + "\" is not valid XML: " + error->Describe());
            return false;
        }
    }
    // Sent last, because receivers may look texts up at once and need the new sheets filled.
    SceneNotifier::SendToRoots(engine, CHANGED_LANGUAGE_MESSAGE, {language});
    return true;
}

const KelvoLocalizationSettings& KelvoLanguage::settings() { return Settings(Initialized()); }

std::vector<std::string> KelvoLanguage::GetLanguages() { return AvailableLanguages(Initialized()); }

// Returns true only when the requested language was loaded. On failure a language already in use
// stays; with none yet, the first available one is tried, and the result is still false.
bool KelvoLanguage::SwitchLanguage(LanguageCode code) {
    auto& state = Initialized();
    if (IsAvailable(state, code)) return Switch(state, code);
    state.probe.reset();
    auto& log = CurrentEngine().log();
    log.Error("Could not switch from language " + LanguageCodeName(state.currentLanguage) + " to " +
              LanguageCodeName(code));
    if (state.currentLanguage != LanguageCode::N) return false;
    const auto& available = AvailableLanguages(state);
    if (available.empty()) {
        log.Error("Please verify that you have the file: Resources/Languages/" + LanguageCodeName(code));
        return false;
    }
    Switch(state, KelvoLocalizationSettings::GetLanguageEnum(available.front()));
    log.Error("Switched to " + LanguageCodeName(state.currentLanguage) + " instead");
    return false;
}

bool KelvoLanguage::SwitchLanguage(std::string_view langCode) {
    return SwitchLanguage(KelvoLocalizationSettings::GetLanguageEnum(langCode));
}

LanguageCode KelvoLanguage::CurrentLanguage() { return Initialized().currentLanguage; }

// The first title names the default sheet, the one used by Get and Has without a title and by the
// availability test; empty when there are no titles.
std::string KelvoLanguage::FirstSheetTitle(State& state) {
    const auto& titles = Settings(state).sheetTitles;
    return titles && !titles->empty() ? titles->front() : std::string();
}

std::string KelvoLanguage::Get(std::string_view key) {
    auto& state = Initialized();
    return Get(key, FirstSheetTitle(state));
}

// An unknown key comes back between marks, "play" as "!play!", which makes it visible wherever it
// is shown; an unknown sheet gives an empty string and an error in the log.
std::string KelvoLanguage::Get(std::string_view key, std::string_view sheetTitle) {
    auto& state = Initialized();
    if (state.currentEntrySheets) {
        if (auto sheet = state.currentEntrySheets->find(sheetTitle); sheet != state.currentEntrySheets->end()) {
            if (auto text = sheet->second.find(key); text != sheet->second.end()) return std::string(text->second);
            std::string missing;
            missing.reserve(key.size() + 2);
            return missing.append("!").append(key).append("!");
        }
    }
    CurrentEngine().log().Error("The sheet with title \"" + std::string(sheetTitle) + "\" does not exist!");
    return {};
}

bool KelvoLanguage::Has(std::string_view key) {
    auto& state = Initialized();
    return Has(key, FirstSheetTitle(state));
}

// Unlike Get, logs nothing for an unknown sheet, so it suits asking first.
bool KelvoLanguage::Has(std::string_view key, std::string_view sheetTitle) {
    auto& state = Initialized();
    if (!state.currentEntrySheets) return false;
    auto sheet = state.currentEntrySheets->find(sheetTitle);
    return sheet != state.currentEntrySheets->end() && sheet->second.contains(key);
}

// The path names the current language only, so no other language's folder is asked for.
std::optional<std::filesystem::path> KelvoLanguage::GetAsset(std::string_view name) {
    auto& state = Initialized();
    return CurrentEngine().resources().ResolveAnyKind("Languages/Assets/" + LanguageCodeName(state.currentLanguage) +
                                                      "/" + std::string(name));
}

// N for a language outside the table is what makes StartLanguage turn to the culture.
LanguageCode KelvoLanguage::LanguageNameToCode(Platform::SystemLanguage name) {
    for (const auto& [language, code] : SYSTEM_LANGUAGES)
        if (language == name) return code;
    return LanguageCode::N;
}

}  // namespace Kelvo::Framework::Localization
