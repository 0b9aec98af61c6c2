#pragma once

#include "localization/LanguageCode.h"
#include "support/EngineFixture.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

namespace Testing {

// Remembers every "KelvoChangedLanguage" it receives: the code, or "none" without one.
class LanguageListener : public Platform::Behaviour {
public:
    std::vector<std::string> received;

    LanguageListener() {
        Receive("KelvoChangedLanguage", [this](const Platform::MessageArg& arg) {
            const auto* code = std::any_cast<Kelvo::Framework::Localization::LanguageCode>(&arg);
            received.push_back(code != nullptr ? Kelvo::Framework::Localization::LanguageCodeName(*code) : "none");
        });
    }
};

// An engine whose resource folder holds the language files a test writes.
class LanguageFixture : public EngineFixture {
protected:
    // A device that reports no language, unless a test gives it one: the host's locale
    // must not choose the start language.
    LanguageFixture() {
        engine.system().systemLanguage = Platform::SystemLanguage::Unknown;
        engine.system().cultureLanguage = "iv";
    }

    void WriteResource(const std::string& fileName, const std::string& content) {
        const auto file = resourceDir.path() / "Languages" / fileName;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << content;
    }

    void WriteSettings(const std::vector<std::string>& sheets, bool useSystem = true,
                       const std::string& defaultCode = "EN") {
        std::string titles;
        for (const auto& sheet : sheets) titles += (titles.empty() ? "\"" : ",\"") + sheet + "\"";
        WriteResource("KelvoLocalizationSettings.json",
                      "{\"sheetTitles\":[" + titles + "],\"useSystemLanguagePerDefault\":" +
                          (useSystem ? "true" : "false") + ",\"defaultLangCode\":\"" + defaultCode + "\"}");
    }

    // A well-formed file whose entries are written as given (the text as it stands in the file).
    void WriteSheet(const std::string& code, const std::string& sheet,
                    const std::vector<std::pair<std::string, std::string>>& entries) {
        std::string xml = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<sheet>\n";
        for (const auto& [key, text] : entries) xml += "  <entry key=\"" + key + "\">" + text + "</entry>\n";
        WriteResource(code + "_" + sheet + ".xml", xml + "</sheet>\n");
    }

    [[nodiscard]] std::vector<std::string> Errors() const { return log.Errors(); }

    [[nodiscard]] std::string LastLanguagePreference() {
        return engine.preferences().GetString("R4V_lastLanguage", "<unset>");
    }
};

}  // namespace Testing
