#pragma once

#include "localization/LanguageSheet.h"
#include "platform/xml/XmlError.h"

#include <optional>
#include <string_view>

namespace Kelvo::Framework::Localization {

// Reads the entries of a language file into a sheet. Every element "entry", at any
// depth, is one text: its first attribute's value is the key (no attribute, the empty
// key), its text content, trimmed and unescaped once more, the text; a later key
// replaces an earlier one.
class LanguageFileReader {
public:
    // The entries before an XML error stay in the sheet; the error is returned.
    [[nodiscard]] static std::optional<Platform::Xml::XmlError> ReadEntries(std::string_view document,
                                                                            LanguageSheet& sheet);
};

}  // namespace Kelvo::Framework::Localization
