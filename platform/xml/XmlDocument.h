#pragma once

#include "platform/xml/XmlError.h"

#include <forward_list>
#include <memory>
#include <optional>
#include <pugixml.hpp>
#include <string>
#include <string_view>

namespace Platform::Xml {

// One XML document in UTF-8, read whole by pugixml from a copy of its own. A document is
// data and never a way to reach anything else: a document type declaration is an error,
// so nothing is declared, and pugixml expands no entity but the five predefined ones;
// an encoding other than UTF-8 is an error too. The tree holds elements and their texts
// (the declaration, comments and processing instructions are left out) as far as the
// document was read before its first error.
class XmlDocument {
public:
    // Errors are placed in `text`, which must outlive the document.
    explicit XmlDocument(std::string_view text);
    explicit XmlDocument(const char* text) : XmlDocument(std::string_view(text)) {}
    XmlDocument(std::string&&) = delete;
    XmlDocument(const XmlDocument&) = delete;
    XmlDocument& operator=(const XmlDocument&) = delete;
    ~XmlDocument() = default;

    // The document node; its names and texts lie in the document's copy.
    [[nodiscard]] pugi::xml_node root() const noexcept { return _tree; }
    [[nodiscard]] const std::optional<XmlError>& error() const noexcept { return _error; }

    // The text content of an element that holds text only (references decoded once, CDATA
    // included, comments skipped) and that ended before the document's error; none
    // otherwise. A child element is the document's error from there on.
    [[nodiscard]] std::optional<std::string_view> ReadElementText(pugi::xml_node element);

    // Whether `text` lies in the document's copy (a text that needed no joining does).
    [[nodiscard]] bool Holds(std::string_view text) const noexcept;
    // Hands the copy over, for the tree's names and texts to outlive the document; the
    // document is not read after.
    [[nodiscard]] std::unique_ptr<char[]> TakeCopy() && noexcept { return std::move(_copy); }

private:
    void Fail(std::size_t at, std::string message);
    [[nodiscard]] bool EndsBeforeError(pugi::xml_node element) const;
    [[nodiscard]] std::size_t OffsetOf(const char* inCopy) const noexcept {
        return static_cast<std::size_t>(inCopy - _copy.get());
    }

    std::string_view _text;
    std::unique_ptr<char[]> _copy;
    pugi::xml_document _tree;
    std::optional<XmlError> _error;
    std::size_t _errorAt = std::string_view::npos;  // where the first error is, in the text
    std::forward_list<std::string> _joined;         // texts of more than one run, which stay put
};

}  // namespace Platform::Xml
