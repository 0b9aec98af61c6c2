#include "localization/LanguageFileReader.h"

#include "localization/StringExtensions.h"
#include "platform/xml/XmlDocument.h"

#include <cstring>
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

// The element after `node` in the order of the document, below it only when `below`.
pugi::xml_node NextElement(pugi::xml_node node, bool below) {
    pugi::xml_node next = below ? node.first_child() : pugi::xml_node();
    for (;;) {
        if (!next) {
            while (node && !node.next_sibling()) node = node.parent();
            if (!node) return {};
            next = node.next_sibling();
        }
        if (next.type() == pugi::node_element) return next;
        node = next;
        next = pugi::xml_node();
    }
}

}  // namespace

std::optional<Platform::Xml::XmlError> LanguageFileReader::ReadEntries(std::string_view document,
                                                                       LanguageSheet& sheet) {
    Platform::Xml::XmlDocument xml(document);
    std::vector<LanguageSheet::value_type> entries;
    LanguageSheet::Memory memory;
    // An entry holds text only, so the walk need not go below it.
    bool entry = false;
    for (pugi::xml_node node = NextElement(xml.root(), true); node; node = NextElement(node, !entry)) {
        entry = std::strcmp(node.name(), "entry") == 0;
        if (!entry) continue;
        const auto text = xml.ReadElementText(node);
        if (!text) break;
        const std::string_view key = node.first_attribute().value();
        const std::string_view trimmed = Trimmed(*text);
        // The sheet keeps the document's copy: a text that needs nothing more is a view into it.
        if (trimmed.empty() || (trimmed.find('&') == std::string_view::npos && xml.Holds(trimmed))) {
            entries.emplace_back(key, trimmed);
            continue;
        }
        const std::string value = StringExtensions::UnescapeXML(std::string(trimmed));
        char* const decoded = memory.emplace_back(std::make_unique_for_overwrite<char[]>(value.size())).get();
        value.copy(decoded, value.size());
        entries.emplace_back(key, std::string_view(decoded, value.size()));
    }
    auto error = xml.error();
    memory.push_back(std::move(xml).TakeCopy());
    sheet.Merge(std::move(entries), std::move(memory));
    return error;
}

}  // namespace Kelvo::Framework::Localization
