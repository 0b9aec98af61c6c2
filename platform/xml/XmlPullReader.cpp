#include "platform/xml/XmlPullReader.h"

#include <libxml/parser.h>
#include <libxml/parserInternals.h>

#include <algorithm>
#include <climits>
#include <string_view>
#include <utility>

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

std::string_view View(const xmlChar* text) {
    return text != nullptr ? std::string_view(reinterpret_cast<const char*>(text)) : std::string_view();
}

bool IsBlank(std::string_view text) { return text.find_first_not_of(" \t\r\n") == std::string_view::npos; }

}  // namespace

struct XmlPullReader::Node {
    XmlNodeType type = XmlNodeType::None;
    std::string name;  // of an element or an end tag
    std::optional<std::string> firstAttribute;
    std::string text;    // of text and whitespace
    bool empty = false;  // an element written <e/>: it has no end tag
    int line = 0;        // where the parser stood once it had read an element's start tag
    int column = 0;
};

// libxml2's parser, run over the whole document at once, tells its nodes as it reads
// them; they are kept in order, so every node before an error is still handed out.
struct XmlPullReader::Parse {
    xmlParserCtxtPtr context = nullptr;
    std::vector<Node>* nodes = nullptr;
    // What libxml2 reported: its first fatal error, else its first error.
    std::optional<XmlError> parserError;
    bool parserErrorFatal = false;
    std::optional<XmlError> refused;  // our own reason to stop: a document type declaration
    bool skipEnd = false;             // the end libxml2 reports for an empty element

    Node& Add(XmlNodeType type) {
        Node& node = nodes->emplace_back();
        node.type = type;
        return node;
    }

    static Parse& Of(void* self) { return *static_cast<Parse*>(self); }

    static void OnStart(void* self, const xmlChar* localName, const xmlChar* prefix, const xmlChar*, int namespaceCount,
                        const xmlChar** namespaces, int attributeCount, int, const xmlChar** attributes) {
        auto& parse = Of(self);
        Node& node = parse.Add(XmlNodeType::Element);
        node.name = prefix != nullptr ? std::string(View(prefix)) + ":" + std::string(View(localName))
                                      : std::string(View(localName));
        // Namespace declarations come first among an element's attributes, as written.
        if (namespaceCount > 0) {
            node.firstAttribute = std::string(View(namespaces[1]));
        } else if (attributeCount > 0) {
            const auto* value = reinterpret_cast<const char*>(attributes[3]);
            node.firstAttribute = std::string(value, reinterpret_cast<const char*>(attributes[4]));
        }
        // The parser stands on the start tag's ">" or "/>"; its position is taken past it.
        const xmlParserInputPtr input = parse.context->input;
        node.empty = input->cur[0] == '/';
        node.line = input->line;
        node.column = input->col + (node.empty ? 2 : 1);
        parse.skipEnd = node.empty;
    }

    static void OnEnd(void* self, const xmlChar* localName, const xmlChar* prefix, const xmlChar*) {
        auto& parse = Of(self);
        if (std::exchange(parse.skipEnd, false)) return;
        parse.Add(XmlNodeType::EndElement).name = prefix != nullptr
                                                      ? std::string(View(prefix)) + ":" + std::string(View(localName))
                                                      : std::string(View(localName));
    }

    // Text comes in pieces (around references, at buffer ends): a run of pieces is one node.
    static void OnText(void* self, const xmlChar* text, int length) {
        auto& parse = Of(self);
        const std::string_view piece(reinterpret_cast<const char*>(text), static_cast<std::size_t>(length));
        auto& nodes = *parse.nodes;
        const bool continues =
            !nodes.empty() && (nodes.back().type == XmlNodeType::Text || nodes.back().type == XmlNodeType::Whitespace);
        Node& node = continues ? nodes.back() : parse.Add(XmlNodeType::Whitespace);
        node.text += piece;
        if (node.type == XmlNodeType::Whitespace && !IsBlank(piece)) node.type = XmlNodeType::Text;
    }

    static void OnComment(void* self, const xmlChar*) { Of(self).Add(XmlNodeType::Comment); }

    static void OnInstruction(void* self, const xmlChar*, const xmlChar*) {
        Of(self).Add(XmlNodeType::ProcessingInstruction);
    }

    static void OnDocumentType(void* self, const xmlChar*, const xmlChar*, const xmlChar*) {
        auto& parse = Of(self);
        parse.refused = XmlError{"a document type declaration is not allowed here", parse.context->input->line,
                                 parse.context->input->col};
        xmlStopParser(parse.context);
    }

    static void OnError(void* self, xmlErrorPtr error) {
        auto& parse = Of(self);
        if (error == nullptr || error->level < XML_ERR_ERROR || parse.parserErrorFatal) return;
        const bool fatal = error->level == XML_ERR_FATAL;
        if (parse.parserError && !fatal) return;
        parse.parserError = XmlError{TrimmedMessage(error->message), error->line, error->int2};
        parse.parserErrorFatal = fatal;
    }
};

XmlPullReader::XmlPullReader(std::string document) {
    xmlInitParser();
    xmlSAXHandler handler{};
    handler.initialized = XML_SAX2_MAGIC;
    handler.startElementNs = &Parse::OnStart;
    handler.endElementNs = &Parse::OnEnd;
    handler.characters = &Parse::OnText;
    handler.comment = &Parse::OnComment;
    handler.processingInstruction = &Parse::OnInstruction;
    handler.internalSubset = &Parse::OnDocumentType;
    handler.serror = &Parse::OnError;

    Parse parse;
    parse.nodes = &_nodes;
    _nodes.reserve(document.size() / 16 + 4);  // about what markup written a line an entry gives
    parse.context = xmlCreatePushParserCtxt(&handler, &parse, nullptr, 0, nullptr);
    if (parse.context == nullptr) {
        _parseError = XmlError{"the XML parser could not be created"};
        return;
    }
    xmlCtxtUseOptions(parse.context, PARSER_OPTIONS);
    std::string_view rest = document;
    do {
        const auto piece = std::min<std::size_t>(rest.size(), INT_MAX);
        const bool last = piece == rest.size();
        if (xmlParseChunk(parse.context, rest.data(), static_cast<int>(piece), last ? 1 : 0) != 0) break;
        rest.remove_prefix(piece);
    } while (!rest.empty());
    const bool wellFormed = parse.context->wellFormed != 0 && !parse.refused;
    xmlFreeParserCtxt(parse.context);
    if (parse.refused) {
        _parseError = std::move(parse.refused);
    } else if (!wellFormed) {
        _parseError = parse.parserError ? std::move(parse.parserError) : XmlError{"malformed XML"};
    }
}

XmlPullReader::~XmlPullReader() = default;

const XmlPullReader::Node* XmlPullReader::Current() const noexcept {
    return _next > 0 && _next <= _nodes.size() ? &_nodes[_next - 1] : nullptr;
}

void XmlPullReader::Fail(std::string message) {
    XmlError error{std::move(message)};
    if (const Node* node = Current()) {
        error.line = node->line;
        error.column = node->column;
    }
    _type = XmlNodeType::None;
    _error = std::move(error);
}

bool XmlPullReader::Read() {
    if (_error) return false;
    if (_next >= _nodes.size()) {
        _next = _nodes.size() + 1;
        _type = XmlNodeType::None;
        _error = _parseError;
        return false;
    }
    _type = _nodes[_next++].type;
    return true;
}

const std::string& XmlPullReader::name() const {
    static const std::string none;
    if (_type != XmlNodeType::Element && _type != XmlNodeType::EndElement) return none;
    return Current()->name;
}

std::optional<std::string> XmlPullReader::FirstAttributeValue() {
    if (_type != XmlNodeType::Element) return std::nullopt;
    return Current()->firstAttribute;
}

std::optional<std::string> XmlPullReader::ReadElementText() {
    if (_type != XmlNodeType::Element) return std::nullopt;
    if (Current()->empty) return std::string();
    const std::string element = name();
    std::string text;
    while (Read()) {
        switch (_type) {
            case XmlNodeType::EndElement: return text;
            case XmlNodeType::Text:
            case XmlNodeType::Whitespace:
                // Read forward only: a node's text is handed over, not copied.
                if (text.empty()) {
                    text = std::move(_nodes[_next - 1].text);
                } else {
                    text += _nodes[_next - 1].text;
                }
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
