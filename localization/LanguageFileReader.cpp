#include "localization/LanguageFileReader.h"

#include "localization/StringExtensions.h"
#include "platform/xml/XmlPullReader.h"

#include <string_view>

namespace Kelvo::Framework::Localization {

namespace {

std::string Trimmed(std::string_view text) {
    constexpr std::string_view WHITESPACE = " \t\r\n\v\f";
    const auto first = text.find_first_not_of(WHITESPACE);
    if (first == std::string_view::npos) return {};
    return std::string(text.substr(first, text.find_last_not_of(WHITESPACE) - first + 1));
}

}  // namespace

std::optional<Platform::Xml::XmlError> LanguageFileReader::ReadEntries(std::string document, LanguageSheet& sheet) {
    Platform::Xml::XmlPullReader reader(std::move(document));
    while (reader.Read()) {
        if (reader.nodeType() != Platform::Xml::XmlNodeType::Element || reader.name() != "entry") continue;
        std::string key = reader.FirstAttributeValue().value_or("");
        auto text = reader.ReadElementText();
        if (!text) break;
        sheet.insert_or_assign(std::move(key), StringExtensions::UnescapeXML(Trimmed(*text)));
    }
    return reader.error();
}

}  // namespace Kelvo::Framework::Localization
