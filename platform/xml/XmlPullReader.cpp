#include "platform/xml/XmlPullReader.h"

#include <libxml/parser.h>
#include <libxml/xmlreader.h>

#include <algorithm>
#include <cstring>

namespace Platform::Xml {

namespace {

// Not XML_PARSE_NOENT, DTDLOAD, DTDATTR, DTDVALID, XINCLUDE or HUGE: entities stay
// unexpanded references, nothing outside the text is ever opened, and libxml2 keeps its
// limits on nesting and entity amplification.
constexpr int PARSER_OPTIONS = XML_PARSE_NONET | XML_PARSE_NOCDATA;

std::string TrimmedMessage(const char* text) {
    std::string message = text != nullptr ? text : "malformed XML";
    while (!message.empty() && (message.back() == '\n' || message.back() == ' ')) message.pop_back();
    return message;
}

XmlNodeType TypeOf(int native) {
    switch (native) {
        case XML_READER_TYPE_ELEMENT: return XmlNodeType::Element;
        case XML_READER_TYPE_END_ELEMENT: return XmlNodeType::EndElement;
        case XML_READER_TYPE_TEXT:
        case XML_READER_TYPE_CDATA: return XmlNodeType::Text;
        case XML_READER_TYPE_WHITESPACE:
        case XML_READER_TYPE_SIGNIFICANT_WHITESPACE: return XmlNodeType::Whitespace;
        case XML_READER_TYPE_COMMENT: return XmlNodeType::Comment;
        case XML_READER_TYPE_PROCESSING_INSTRUCTION: return XmlNodeType::ProcessingInstruction;
        default: return XmlNodeType::Other;
    }
}

}  // namespace

struct XmlPullReader::Native {
    xmlTextReaderPtr reader = nullptr;
    std::string_view document;
    std::size_t offset = 0;
    // What libxml2 reported: its first fatal error, else its first error.
    std::optional<XmlError> parserError;
    bool parserErrorFatal = false;

    static void OnError(void* self, xmlErrorPtr error) {
        auto& native = *static_cast<Native*>(self);
        if (error == nullptr || error->level < XML_ERR_ERROR || native.parserErrorFatal) return;
        const bool fatal = error->level == XML_ERR_FATAL;
        if (native.parserError && !fatal) return;
        native.parserError = XmlError{TrimmedMessage(error->message), error->line, error->int2};
        native.parserErrorFatal = fatal;
    }

    // libxml2's reader gives up every node it has parsed but not yet handed out once it
    // meets an error. Feeding it one piece of markup at a time (up to the next '>')
    // keeps it from parsing ahead, so every node before an error is still delivered.
    static int ReadPiece(void* self, char* buffer, int length) {
        auto& native = *static_cast<Native*>(self);
        const std::string_view rest = native.document.substr(native.offset);
        if (rest.empty() || length <= 0) return 0;
        const std::size_t end = rest.find('>');
        const std::size_t piece = std::min(
            {end == std::string_view::npos ? rest.size() : end + 1, rest.size(), static_cast<std::size_t>(length)});
        std::memcpy(buffer, rest.data(), piece);
        native.offset += piece;
        return static_cast<int>(piece);
    }

    ~Native() {
        if (reader != nullptr) xmlFreeTextReader(reader);
    }
};

XmlPullReader::XmlPullReader(std::string document)
    : _document(std::move(document)), _native(std::make_unique<Native>()) {
    xmlInitParser();
    _native->document = _document;
    _native->reader = xmlReaderForIO(&Native::ReadPiece, nullptr, _native.get(), nullptr, nullptr, PARSER_OPTIONS);
    if (_native->reader == nullptr) {
        Fail("the XML reader could not be created");
        return;
    }
    xmlTextReaderSetStructuredErrorHandler(_native->reader, &Native::OnError, _native.get());
}

XmlPullReader::~XmlPullReader() = default;

void XmlPullReader::FailFromParser() {
    if (_native->parserError) {
        _type = XmlNodeType::None;
        _error = _native->parserError;
        return;
    }
    Fail("malformed XML");
}

void XmlPullReader::Fail(std::string message) {
    _type = XmlNodeType::None;
    XmlError error{std::move(message)};
    if (_native->reader != nullptr) {
        error.line = xmlTextReaderGetParserLineNumber(_native->reader);
        error.column = xmlTextReaderGetParserColumnNumber(_native->reader);
    }
    _error = std::move(error);
}

bool XmlPullReader::Read() {
    if (_error || _native->reader == nullptr) return false;
    const int result = xmlTextReaderRead(_native->reader);
    if (result == 0) {
        _type = XmlNodeType::None;
        return false;
    }
    if (result < 0) {
        FailFromParser();
        return false;
    }
    const int native = xmlTextReaderNodeType(_native->reader);
    if (native == XML_READER_TYPE_DOCUMENT_TYPE) {
        Fail("a document type declaration is not allowed here");
        return false;
    }
    _type = TypeOf(native);
    return true;
}

std::string XmlPullReader::name() const {
    if (_type != XmlNodeType::Element && _type != XmlNodeType::EndElement) return {};
    const xmlChar* name = xmlTextReaderConstName(_native->reader);
    return name != nullptr ? reinterpret_cast<const char*>(name) : std::string();
}

std::optional<std::string> XmlPullReader::FirstAttributeValue() {
    if (_type != XmlNodeType::Element || xmlTextReaderMoveToFirstAttribute(_native->reader) != 1) return std::nullopt;
    const xmlChar* value = xmlTextReaderConstValue(_native->reader);
    std::string text = value != nullptr ? reinterpret_cast<const char*>(value) : "";
    xmlTextReaderMoveToElement(_native->reader);
    return text;
}

std::optional<std::string> XmlPullReader::ReadElementText() {
    if (_type != XmlNodeType::Element) return std::nullopt;
    if (xmlTextReaderIsEmptyElement(_native->reader) == 1) return std::string();
    const std::string element = name();
    std::string text;
    while (Read()) {
        switch (_type) {
            case XmlNodeType::EndElement: return text;
            case XmlNodeType::Text:
            case XmlNodeType::Whitespace:
                if (const xmlChar* value = xmlTextReaderConstValue(_native->reader))
                    text += reinterpret_cast<const char*>(value);
                break;
            case XmlNodeType::Element:
                Fail("element <" + name() + "> inside <" + element + ">, which holds text only");
                return std::nullopt;
            default: break;  // comments and processing instructions are not text
        }
    }
    if (!_error) Fail("the document ends inside <" + element + ">");
    return std::nullopt;
}

}  // namespace Platform::Xml
