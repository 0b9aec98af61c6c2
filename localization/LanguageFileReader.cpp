/*
 * Pulls the "entry" elements out of an XML document and hands them to a sheet as key and text
 * pairs. Texts that stand literally in the document become views into one copy of it; the others
 * get a block of their own. Entries and blocks are merged together at the end, so the sheet owns
 * what its views point to.
 */
#include "localization/LanguageFileReader.h"

#include "localization/StringExtensions.h"
#include "platform/xml/XmlPullReader.h"

#include <functional>
#include <memory>
#include <string>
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
    // The sheet keeps a copy of the document: a text written plain is a view into it.
    LanguageSheet::Memory memory;
    // A separate heap block keeps its address while `memory` grows or is moved into the sheet.
    char* const copy = memory.emplace_back(std::make_unique_for_overwrite<char[]>(document.size())).get();
    document.copy(copy, document.size());
    const std::less<const char*> before;
    // std::less orders pointers into unrelated blocks too, where a plain < gives no dependable
    // result. The end itself counts as inside, which admits an empty text there.
    const auto inDocument = [&](std::string_view text) {
        return !before(text.data(), document.data()) && !before(document.data() + document.size(), text.data());
    };

    Platform::Xml::XmlPullReader reader(document);
    std::vector<LanguageSheet::value_type> entries;
    while (reader.Read()) {
        if (reader.nodeType() != Platform::Xml::XmlNodeType::Element || reader.name() != "entry") continue;
        const std::string_view key = reader.FirstAttributeValue().value_or(std::string_view());
        const auto text = reader.ReadElementText();
        // Leaves the loop, not the function, so the entries gathered before the failure are still
        // merged.
        if (!text) break;
        const std::string_view trimmed = Trimmed(*text);
        // The view is moved to the same offset in the copy: a text at offset 40 of the document
        // starts at copy + 40. A text lying elsewhere, or still holding '&', must be written to
        // its own block below.
        if (trimmed.find('&') == std::string_view::npos && inDocument(trimmed)) {
            entries.emplace_back(key, std::string_view(copy + (trimmed.data() - document.data()), trimmed.size()));
            continue;
        }
        const std::string value = StringExtensions::UnescapeXML(std::string(trimmed));
        char* const decoded = memory.emplace_back(std::make_unique_for_overwrite<char[]>(value.size())).get();
        value.copy(decoded, value.size());
        entries.emplace_back(key, std::string_view(decoded, value.size()));
    }
    sheet.Merge(std::move(entries), std::move(memory));
    return reader.error();
}

}  // namespace Kelvo::Framework::Localization
