#pragma once

#include "platform/xml/XmlError.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Platform::Xml {

enum class XmlNodeType { None, Element, EndElement, Text, Whitespace, Comment, ProcessingInstruction, Other };

// A forward-only reader over one XML document held in memory. A document is data and
// never a way to reach anything else: no DTD (a document type declaration is an error),
// no external entity, no network. Every node before the first error is delivered; the
// error then ends the document.
class XmlPullReader {
public:
    explicit XmlPullReader(std::string document);
    XmlPullReader(const XmlPullReader&) = delete;
    XmlPullReader& operator=(const XmlPullReader&) = delete;
    ~XmlPullReader();

    // Moves to the next node: false at the end of the document or at an error.
    bool Read();

    [[nodiscard]] XmlNodeType nodeType() const noexcept { return _type; }
    // The qualified name of the current element.
    [[nodiscard]] std::string name() const;
    // The value of the current element's first attribute, none when it has none.
    [[nodiscard]] std::optional<std::string> FirstAttributeValue();
    // From an element: its text content (character references decoded, CDATA
    // included, comments skipped), leaving the reader on its end tag. A child element
    // is an error.
    [[nodiscard]] std::optional<std::string> ReadElementText();

    [[nodiscard]] const std::optional<XmlError>& error() const noexcept { return _error; }

private:
    struct Native;
    void Fail(std::string message);
    void FailFromParser();

    std::string _document;  // the parser reads from it until it is done
    std::unique_ptr<Native> _native;
    XmlNodeType _type = XmlNodeType::None;
    std::optional<XmlError> _error;
};

}  // namespace Platform::Xml
