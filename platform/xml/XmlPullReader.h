#pragma once

#include "platform/xml/XmlError.h"

#include <optional>
#include <string>
#include <vector>

namespace Platform::Xml {

enum class XmlNodeType { None, Element, EndElement, Text, Whitespace, Comment, ProcessingInstruction, Other };

// A forward-only reader over one XML document held in memory. A document is data and
// never a way to reach anything else: no DTD (a document type declaration is an error),
// no external entity, no network. Every node before the first error is delivered; the
// error then ends the document. The document is parsed whole when the reader is made
// (one pass of libxml2's parser, far cheaper than its node-by-node reader); the reader
// then hands out the nodes it found.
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
    [[nodiscard]] const std::string& name() const;
    // The value of the current element's first attribute, none when it has none.
    [[nodiscard]] std::optional<std::string> FirstAttributeValue();
    // From an element: its text content (character references decoded, CDATA
    // included, comments skipped), leaving the reader on its end tag. A child element
    // is an error.
    [[nodiscard]] std::optional<std::string> ReadElementText();

    [[nodiscard]] const std::optional<XmlError>& error() const noexcept { return _error; }

private:
    struct Node;
    struct Parse;
    [[nodiscard]] const Node* Current() const noexcept;
    void Fail(std::string message);

    std::vector<Node> _nodes;
    std::size_t _next = 0;  // the node after the current one
    std::optional<XmlError> _parseError;
    XmlNodeType _type = XmlNodeType::None;
    std::optional<XmlError> _error;
};

}  // namespace Platform::Xml
