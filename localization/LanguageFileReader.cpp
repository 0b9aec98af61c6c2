#include "localization/LanguageFileReader.h"

#include "localization/StringExtensions.h"
#include "platform/xml/XmlPullReader.h"

#include <string_view>
#include <vector>

namespace Kelvo::Framework::Localization {

namespace {

bool IsSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }  // " \t\n\v\f\r"

std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
    return text;
}

}  // namespace

std::optional<Platform::Xml::XmlError> LanguageFileReader::ReadEntries(std::string_view document,
                                                                       LanguageSheet& sheet) {
    Platform::Xml::XmlPullReader reader(document);
    std::vector<LanguageSheet::value_type> entries;
    while (reader.Read()) {
        if (reader.nodeType() != Platform::Xml::XmlNodeType::Element || reader.name() != "entry") continue;
        const std::string_view key = reader.FirstAttributeValue().value_or(std::string_view());
        const auto text = reader.ReadElementText();
        if (!text) break;
        entries.emplace_back(std::string(key), StringExtensions::UnescapeXML(std::string(Trimmed(*text))));
    }
    sheet.Merge(std::move(entries));
    return reader.error();
}

}  // namespace Kelvo::Framework::Localization
