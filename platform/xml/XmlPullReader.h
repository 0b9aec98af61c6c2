#pragma once

#include "platform/xml/XmlError.h"

#include <optional>
#include <string>
#include <string_view>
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
    explicit XmlPullReader(std::string_view document);
    XmlPullReader(const XmlPullReader&) = delete;
    XmlPullReader& operator=(const XmlPullReader&) = delete;
    ~XmlPullReader();

    // Moves to the next node: false at the end of the document or at an error.
    bool Read();

    [[nodiscard]] XmlNodeType nodeType() const noexcept { return _type; }
    // The texts below are views into the reader: they live as long as it does.
    // The qualified name of the current element.
    [[nodiscard]] std::string_view name() const;
    // The value of the current element's first attribute, none when it has none.
    [[nodiscard]] std::optional<std::string_view> FirstAttributeValue() const;
    // From an element: its text content (character references decoded, CDATA
    // included, comments skipped), leaving the reader on its end tag. A child element
    // is an error.
    [[nodiscard]] std::optional<std::string_view> ReadElementText();

    [[nodiscard]] const std::optional<XmlError>& error() const noexcept { return _error; }

private:
    struct Span;
    struct Node;
    struct Parse;
    class Parser;
    [[nodiscard]] const Node* Current() const noexcept;
    [[nodiscard]] std::string_view TextOf(Span span) const noexcept;
    void Fail(std::string message);

    std::vector<Node> _nodes;
    std::string _texts;     // every name, value and text of the nodes, one after the other
    std::size_t _next = 0;  // the node after the current one
    std::optional<XmlError> _parseError;
    XmlNodeType _type = XmlNodeType::None;
    std::optional<XmlError> _error;
};

}  // namespace Platform::Xml
