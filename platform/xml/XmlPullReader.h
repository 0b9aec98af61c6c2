#pragma once

#include "platform/xml/XmlError.h"

#include <cstddef>
#include <memory_resource>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Platform::Xml {

enum class XmlNodeType { None, Element, EndElement, Text, Whitespace, Comment, ProcessingInstruction, Other };

// A forward-only reader of one well-formed XML 1.0 document in UTF-8, held in memory,
// read one node a call. A document is data and never a way to reach anything else: a
// document type declaration is an error, so the only entities are the five predefined
// ones and nothing is ever fetched or expanded. Every node before the first error is
// delivered; the error then ends the document. The reader keeps views into the document,
// which must outlive it.
class XmlPullReader {
public:
    explicit XmlPullReader(std::string_view document);
    explicit XmlPullReader(const char* document) : XmlPullReader(std::string_view(document)) {}
    XmlPullReader(std::string&&) = delete;  // a temporary would be gone before its nodes are read
    XmlPullReader(const XmlPullReader&) = delete;
    XmlPullReader& operator=(const XmlPullReader&) = delete;
    ~XmlPullReader() = default;

    // Moves to the next node: false at the end of the document or at an error.
    bool Read();

    [[nodiscard]] XmlNodeType nodeType() const noexcept { return _type; }
    // The texts below are views into the document or the reader: they live as long as both do.
    // The qualified name of the current element or end tag.
    [[nodiscard]] std::string_view name() const noexcept;
    // An element written <e/>: no end tag follows it.
    [[nodiscard]] bool IsEmptyElement() const noexcept { return _type == XmlNodeType::Element && _empty; }
    // The value of the current element's first attribute, none when it has none.
    [[nodiscard]] std::optional<std::string_view> FirstAttributeValue() const;
    // Of text and whitespace: the run of character data, references and CDATA, decoded.
    [[nodiscard]] std::string_view text();
    // From an element: its text content (character references decoded, CDATA
    // included, comments skipped), leaving the reader on its end tag. A child element
    // is an error.
    [[nodiscard]] std::optional<std::string_view> ReadElementText();

    [[nodiscard]] const std::optional<XmlError>& error() const noexcept { return _error; }

    // Elements open at once, at most: a deeper document is an error.
    static constexpr std::size_t MAX_DEPTH = 256;

private:
    enum class Phase { Prolog, Content, Epilog };
    struct Span {
        std::size_t begin = 0;
        std::size_t end = 0;
    };

    bool ReadDeclaration();
    bool ReadPseudoAttribute(std::size_t& at, std::string_view name, bool required, Span& value);
    bool ReadStartTag();
    bool ReadAttribute(std::size_t& at);
    bool ReadEndTag();
    bool ReadMarkupDeclaration();
    bool ReadComment();
    bool ReadInstruction();
    bool ReadText();
    bool ReadEnd();
    bool SkipMisc();

    bool ScanName(std::size_t at, std::size_t& end);
    [[nodiscard]] bool NameGoesOn(std::size_t at) const noexcept;
    bool ScanReference(std::size_t at, std::size_t& end, char32_t& code);
    bool ScanChars(std::size_t begin, std::size_t end);
    // Steps `at` over the multi-byte character there, or fails: invalid UTF-8, or not an XML character.
    bool ScanWideChar(std::size_t& at);
    bool ScanAttributeValue(std::size_t at, Span& value, bool& plain);
    std::size_t SkipBlanks(std::size_t at) const noexcept;
    [[nodiscard]] bool StartsWith(std::size_t at, std::string_view text) const noexcept {
        if (at > _document.size() || _document.size() - at < text.size()) return false;
        for (std::size_t i = 0; i < text.size(); ++i)  // short texts: a call to memcmp costs more
            if (_document[at + i] != text[i]) return false;
        return true;
    }

    void AppendText(Span span, std::pmr::string& out) const;
    void AppendAttributeValue(Span span, std::pmr::string& out) const;
    static std::size_t AppendReference(std::string_view reference, std::pmr::string& out);
    [[nodiscard]] std::string_view Keep(std::string_view text);

    bool Fail(std::size_t at, std::string message);
    void FailAtNode(std::string message);
    [[nodiscard]] XmlError ErrorAt(std::size_t at, std::string message) const;
    [[nodiscard]] std::string_view View(Span span) const noexcept {
        return _document.substr(span.begin, span.end - span.begin);
    }

    std::string_view _document;
    std::size_t _at = 0;  // where the next node begins
    Phase _phase = Phase::Prolog;
    // What the reader keeps comes from here, the first kilobyte without an allocation; what
    // it hands out never moves, so every view lives as long as the reader.
    alignas(std::max_align_t) std::byte _room[1024];
    std::pmr::monotonic_buffer_resource _memory{_room, sizeof _room};
    std::pmr::vector<std::string_view> _open{&_memory};            // the names of the open elements, outermost first
    std::pmr::vector<std::string_view> _attributeNames{&_memory};  // of the current element

    XmlNodeType _type = XmlNodeType::None;
    std::size_t _nodeEnd = 0;  // past the current node
    std::string_view _name;
    bool _empty = false;
    std::optional<std::string_view> _attribute;
    Span _text;               // of text and whitespace
    bool _textPlain = false;  // the text is its bytes as written, nothing to decode
    std::optional<std::string_view> _decodedText;

    std::pmr::string _scratch{&_memory};      // a decoded attribute value or text, before it is kept
    std::pmr::string _elementText{&_memory};  // an element's text, decoded from its runs
    std::optional<XmlError> _error;
};

}  // namespace Platform::Xml
