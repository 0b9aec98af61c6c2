/*
 * Describes the host from its release file, `uname` and locale variables, and maps languages to
 * names and from ISO codes. `FromHost` ties the parts together: `HostLocale` picks the locale
 * string, `CultureFromLocale` cuts it to two letters, and `SystemLanguageFromIso` looks those up
 * unless the region already decides the Chinese script. The two tables are searched from the
 * front, so the first match wins.
 */
#include "platform/system/SystemInfo.h"

#include <array>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <sys/utsname.h>
#include <utility>

namespace Platform {

namespace {

// The array size is written out, so a new language needs an enumerator, a row here and a higher
// count; a row too many does not compile.
constexpr std::array<std::pair<SystemLanguage, std::string_view>, 43> NAMES{{
    {SystemLanguage::Afrikaans, "Afrikaans"},
    {SystemLanguage::Arabic, "Arabic"},
    {SystemLanguage::Basque, "Basque"},
    {SystemLanguage::Belarusian, "Belarusian"},
    {SystemLanguage::Bulgarian, "Bulgarian"},
    {SystemLanguage::Catalan, "Catalan"},
    {SystemLanguage::Chinese, "Chinese"},
    {SystemLanguage::Czech, "Czech"},
    {SystemLanguage::Danish, "Danish"},
    {SystemLanguage::Dutch, "Dutch"},
    {SystemLanguage::English, "English"},
    {SystemLanguage::Estonian, "Estonian"},
    {SystemLanguage::Faroese, "Faroese"},
    {SystemLanguage::Finnish, "Finnish"},
    {SystemLanguage::French, "French"},
    {SystemLanguage::German, "German"},
    {SystemLanguage::Greek, "Greek"},
    {SystemLanguage::Hebrew, "Hebrew"},
    {SystemLanguage::Hungarian, "Hungarian"},
    {SystemLanguage::Icelandic, "Icelandic"},
    {SystemLanguage::Indonesian, "Indonesian"},
    {SystemLanguage::Italian, "Italian"},
    {SystemLanguage::Japanese, "Japanese"},
    {SystemLanguage::Korean, "Korean"},
    {SystemLanguage::Latvian, "Latvian"},
    {SystemLanguage::Lithuanian, "Lithuanian"},
    {SystemLanguage::Norwegian, "Norwegian"},
    {SystemLanguage::Polish, "Polish"},
    {SystemLanguage::Portuguese, "Portuguese"},
    {SystemLanguage::Romanian, "Romanian"},
    {SystemLanguage::Russian, "Russian"},
    {SystemLanguage::SerboCroatian, "SerboCroatian"},
    {SystemLanguage::Slovak, "Slovak"},
    {SystemLanguage::Slovenian, "Slovenian"},
    {SystemLanguage::Spanish, "Spanish"},
    {SystemLanguage::Swedish, "Swedish"},
    {SystemLanguage::Thai, "Thai"},
    {SystemLanguage::Turkish, "Turkish"},
    {SystemLanguage::Ukrainian, "Ukrainian"},
    {SystemLanguage::Vietnamese, "Vietnamese"},
    {SystemLanguage::ChineseSimplified, "ChineseSimplified"},
    {SystemLanguage::ChineseTraditional, "ChineseTraditional"},
    {SystemLanguage::Unknown, "Unknown"},
}};

// Several codes may share a language, as "no" and "nb" do. "zh" gives plain Chinese, because two
// letters cannot tell the scripts apart; `FromHost` settles that from the region.
constexpr std::array<std::pair<std::string_view, SystemLanguage>, 41> ISO_CODES{{
    {"af", SystemLanguage::Afrikaans},  {"ar", SystemLanguage::Arabic},     {"eu", SystemLanguage::Basque},
    {"be", SystemLanguage::Belarusian}, {"bg", SystemLanguage::Bulgarian},  {"ca", SystemLanguage::Catalan},
    {"zh", SystemLanguage::Chinese},    {"cs", SystemLanguage::Czech},      {"da", SystemLanguage::Danish},
    {"nl", SystemLanguage::Dutch},      {"en", SystemLanguage::English},    {"et", SystemLanguage::Estonian},
    {"fo", SystemLanguage::Faroese},    {"fi", SystemLanguage::Finnish},    {"fr", SystemLanguage::French},
    {"de", SystemLanguage::German},     {"el", SystemLanguage::Greek},      {"he", SystemLanguage::Hebrew},
    {"hu", SystemLanguage::Hungarian},  {"is", SystemLanguage::Icelandic},  {"id", SystemLanguage::Indonesian},
    {"it", SystemLanguage::Italian},    {"ja", SystemLanguage::Japanese},   {"ko", SystemLanguage::Korean},
    {"lv", SystemLanguage::Latvian},    {"lt", SystemLanguage::Lithuanian}, {"no", SystemLanguage::Norwegian},
    {"nb", SystemLanguage::Norwegian},  {"pl", SystemLanguage::Polish},     {"pt", SystemLanguage::Portuguese},
    {"ro", SystemLanguage::Romanian},   {"ru", SystemLanguage::Russian},    {"sh", SystemLanguage::SerboCroatian},
    {"sk", SystemLanguage::Slovak},     {"sl", SystemLanguage::Slovenian},  {"es", SystemLanguage::Spanish},
    {"sv", SystemLanguage::Swedish},    {"th", SystemLanguage::Thai},       {"tr", SystemLanguage::Turkish},
    {"uk", SystemLanguage::Ukrainian},  {"vi", SystemLanguage::Vietnamese},
}};

// Gives the release name followed by the kernel in brackets, or the kernel alone when the file is
// missing or has no such line.
std::string OsDescription() {
    std::string pretty;
    std::ifstream release("/etc/os-release");
    for (std::string line; std::getline(release, line);) {
        if (line.rfind("PRETTY_NAME=", 0) != 0) continue;
        // 12 is the length of "PRETTY_NAME=". There is no break, so a later line of that kind
        // replaces an earlier one.
        pretty = line.substr(12);
        // The size test comes first because `front` and `back` need a non-empty string. It also
        // keeps a lone quote from counting as a pair.
        if (pretty.size() >= 2 && pretty.front() == '"' && pretty.back() == '"')
            pretty = pretty.substr(1, pretty.size() - 2);
    }
    struct utsname un {};
    // If `uname` fails, the kernel part is just "Linux".
    std::string kernel = ::uname(&un) == 0 ? std::string(un.sysname) + " " + un.release + " " + un.machine : "Linux";
    return pretty.empty() ? kernel : pretty + " (" + kernel + ")";
}

std::string HostLocale() {
    // The order is the POSIX precedence for messages: LC_ALL overrides LC_MESSAGES, which
    // overrides LANG. An empty value is passed over like an unset one.
    for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"})
        if (const char* v = std::getenv(var); v != nullptr && *v != '\0') return v;
    return {};
}

}  // namespace

std::string_view SystemLanguageName(SystemLanguage language) noexcept {
    for (const auto& [value, name] : NAMES)
        if (value == language) return name;
    // Reached by a value outside the enumerators, for instance one cast from an int.
    return "Unknown";
}

// The comparison is exact, so the code must be in lower case, as `CultureFromLocale` returns it.
// "iv" has no row and gives Unknown.
SystemLanguage SystemLanguageFromIso(std::string_view iso) noexcept {
    for (const auto& [code, value] : ISO_CODES)
        if (code == iso) return value;
    return SystemLanguage::Unknown;
}

std::string SystemInfo::CultureFromLocale(std::string_view locale) {
    std::string lang;
    for (char c : locale) {
        // Stops at the first character that is not a letter: "es_ES.UTF-8" ends at the underscore
        // with "es". The cast matters because a negative char is undefined for `isalpha` and
        // `tolower`.
        if (!std::isalpha(static_cast<unsigned char>(c))) break;
        lang += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    // A three-letter language such as "fil_PH" also ends up as "iv".
    if (lang.size() != 2) return "iv";  // C, POSIX, empty
    return lang;
}

// `platform` is not detected and keeps its default.
SystemInfo SystemInfo::FromHost() {
    SystemInfo info;
    info.operatingSystem = OsDescription();
    info.cultureLanguage = CultureFromLocale(HostLocale());
    const auto locale = HostLocale();
    // A prefix test, so an encoding suffix does no harm: "zh_CN.UTF-8" is Simplified. Another
    // region, such as "zh_MO", falls to the last branch and gives plain Chinese. `cultureLanguage`
    // is "zh" in each of these cases.
    if (locale.rfind("zh_CN", 0) == 0 || locale.rfind("zh_SG", 0) == 0) {
        info.systemLanguage = SystemLanguage::ChineseSimplified;
    } else if (locale.rfind("zh_TW", 0) == 0 || locale.rfind("zh_HK", 0) == 0) {
        info.systemLanguage = SystemLanguage::ChineseTraditional;
    } else {
        info.systemLanguage = SystemLanguageFromIso(info.cultureLanguage);
    }
    return info;
}

}  // namespace Platform
