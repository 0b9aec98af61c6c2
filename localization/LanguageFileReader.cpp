#include "localization/LanguageFileReader.h"

#include "localization/StringExtensions.h"
#include "platform/xml/XmlPullReader.h"

#include <string_view>

namespace Kelvo::Framework::Localization {

namespace {

std::string_view Trimmed(std::string_view text) {
    constexpr std::string_view WHITESPACE = " \t\r\n\v\f";
    const auto first = text.find_first_not_of(WHITESPACE);
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(WHITESPACE) - first + 1);
}

}  // namespace

std::optional<Platform::Xml::XmlError> LanguageFileReader::ReadEntries(std::string_view document,
                                                                       LanguageSheet& sheet) {
    Platform::Xml::XmlPullReader reader(document);
    while (reader.Read()) {
        if (reader.nodeType() != Platform::Xml::XmlNodeType::Element || reader.name() != "entry") continue;
        const std::string_view key = reader.FirstAttributeValue().value_or(std::string_view());
        const auto text = reader.ReadElementText();
        if (!text) break;
        std::string value = StringExtensions::UnescapeXML(std::string(Trimmed(*text)));
        if (auto entry = sheet.lower_bound(key); entry != sheet.end() && entry->first == key)
            entry->second = std::move(value);
        else
            sheet.emplace_hint(entry, key, std::move(value));
    }
    return reader.error();
}

}  // namespace Kelvo::Framework::Localization
