#pragma once

#include <string>
#include <string_view>

namespace Platform {

enum class RuntimePlatform { Android, IPhonePlayer, WindowsPlayer, LinuxPlayer, OSXPlayer, WebGLPlayer };

// The languages a device reports as its system language.
enum class SystemLanguage {
    Afrikaans,
    Arabic,
    Basque,
    Belarusian,
    Bulgarian,
    Catalan,
    Chinese,
    Czech,
    Danish,
    Dutch,
    English,
    Estonian,
    Faroese,
    Finnish,
    French,
    German,
    Greek,
    Hebrew,
    Hungarian,
    Icelandic,
    Indonesian,
    Italian,
    Japanese,
    Korean,
    Latvian,
    Lithuanian,
    Norwegian,
    Polish,
    Portuguese,
    Romanian,
    Russian,
    SerboCroatian,
    Slovak,
    Slovenian,
    Spanish,
    Swedish,
    Thai,
    Turkish,
    Ukrainian,
    Vietnamese,
    ChineseSimplified,
    ChineseTraditional,
    Unknown
};

[[nodiscard]] std::string_view SystemLanguageName(SystemLanguage language) noexcept;
// From a two-letter ISO 639-1 code ("es"); Unknown for any other.
[[nodiscard]] SystemLanguage SystemLanguageFromIso(std::string_view iso) noexcept;

// Facts about the device. Public fields: a test sets what it needs.
struct SystemInfo {
    RuntimePlatform platform = RuntimePlatform::LinuxPlayer;
    std::string operatingSystem;
    SystemLanguage systemLanguage = SystemLanguage::Unknown;
    // The current culture's two-letter language name; "iv" for the invariant culture.
    std::string cultureLanguage = "iv";

    // Read from this machine: its OS release and the locale of LC_ALL, LC_MESSAGES or LANG.
    [[nodiscard]] static SystemInfo FromHost();
    // "es_ES.UTF-8" -> "es"; "C", "POSIX" or nothing -> "iv".
    [[nodiscard]] static std::string CultureFromLocale(std::string_view locale);
};

}  // namespace Platform
