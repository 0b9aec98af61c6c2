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

// XML's white space, by hand: find_first_not_of searches its set for every character.
bool IsBlank(std::string_view text) {
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; });
}

}  // namespace

// Where a name, value or text stands in the reader's one buffer of texts.
struct XmlPullReader::Span {
    std::size_t offset = 0;
    std::size_t size = 0;
};

struct XmlPullReader::Node {
    XmlNodeType type = XmlNodeType::None;
    bool empty = false;  // an element written <e/>: it has no end tag
    bool hasAttribute = false;
    int line = 0;  // where the parser stood once it had read an element's start tag
    int column = 0;
    Span name;  // of an element or an end tag
    Span attribute;
    Span text;  // of text and whitespace
};

// libxml2's parser, run over the whole document at once, tells its nodes as it reads
// them; they are kept in order, so every node before an error is still handed out. Their
// texts go one after the other into one buffer: no node allocates.
struct XmlPullReader::Parse {
    xmlParserCtxtPtr context = nullptr;
    std::vector<Node>* nodes = nullptr;
    std::string* texts = nullptr;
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

    Span Keep(std::string_view text) {
        const Span span{texts->size(), text.size()};
        texts->append(text);
        return span;
    }

    Span KeepName(const xmlChar* prefix, const xmlChar* localName) {
        if (prefix == nullptr) return Keep(View(localName));
        Span span = Keep(View(prefix));
        texts->push_back(':');
        span.size += 1 + Keep(View(localName)).size;
        return span;
    }

    static Parse& Of(void* self) { return *static_cast<Parse*>(self); }

    static void OnStart(void* self, const xmlChar* localName, const xmlChar* prefix, const xmlChar*, int namespaceCount,
                        const xmlChar** namespaces, int attributeCount, int, const xmlChar** attributes) {
        auto& parse = Of(self);
        Node& node = parse.Add(XmlNodeType::Element);
        node.name = parse.KeepName(prefix, localName);
        // Namespace declarations come first among an element's attributes, as written.
        if (namespaceCount > 0) {
            node.hasAttribute = true;
            node.attribute = parse.Keep(View(namespaces[1]));
        } else if (attributeCount > 0) {
            const auto* value = reinterpret_cast<const char*>(attributes[3]);
            node.hasAttribute = true;
            node.attribute = parse.Keep(std::string_view(
                value, static_cast<std::size_t>(reinterpret_cast<const char*>(attributes[4]) - value)));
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
        const Span name = parse.KeepName(prefix, localName);
        parse.Add(XmlNodeType::EndElement).name = name;
    }

    // Text comes in pieces (around references, at buffer ends): a run of pieces is one
    // node, and as nothing is kept between them its text stays in one piece of the buffer.
    static void OnText(void* self, const xmlChar* text, int length) {
        auto& parse = Of(self);
        const std::string_view piece(reinterpret_cast<const char*>(text), static_cast<std::size_t>(length));
        auto& nodes = *parse.nodes;
        const bool continues =
            !nodes.empty() && (nodes.back().type == XmlNodeType::Text || nodes.back().type == XmlNodeType::Whitespace);
        if (!continues) parse.Add(XmlNodeType::Whitespace).text.offset = parse.texts->size();
        Node& node = nodes.back();
        node.text.size += parse.Keep(piece).size;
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

// One parser a thread, reset for each document: making one costs about as much as
// parsing a small document. It is made anew once its dictionary of names has grown large,
// so that many documents with ever new names cannot make it grow without end.
class XmlPullReader::Parser {
public:
    static xmlParserCtxtPtr For(Parse& parse) {
        thread_local Parser parser;
        xmlParserCtxtPtr& context = parser._context;
        if (context != nullptr &&
            (xmlDictSize(context->dict) > MAX_NAMES || xmlCtxtResetPush(context, nullptr, 0, nullptr, nullptr) != 0)) {
            xmlFreeParserCtxt(context);
            context = nullptr;
        }
        if (context == nullptr) context = xmlCreatePushParserCtxt(&Handler(), nullptr, nullptr, 0, nullptr);
        if (context == nullptr) return nullptr;
        context->userData = &parse;
        xmlCtxtUseOptions(context, PARSER_OPTIONS);
        return context;
    }

    Parser() = default;
    Parser(const Parser&) = delete;
    Parser& operator=(const Parser&) = delete;
    ~Parser() {
        if (_context != nullptr) xmlFreeParserCtxt(_context);
    }

private:
    static constexpr int MAX_NAMES = 4096;

    static xmlSAXHandler& Handler() {
        static xmlSAXHandler handler = [] {
            xmlInitParser();
            xmlSAXHandler made{};
            made.initialized = XML_SAX2_MAGIC;
            made.startElementNs = &Parse::OnStart;
            made.endElementNs = &Parse::OnEnd;
            made.characters = &Parse::OnText;
            made.comment = &Parse::OnComment;
            made.processingInstruction = &Parse::OnInstruction;
            made.internalSubset = &Parse::OnDocumentType;
            made.serror = &Parse::OnError;
            return made;
        }();
        return handler;
    }

    xmlParserCtxtPtr _context = nullptr;
};

XmlPullReader::XmlPullReader(std::string_view document) {
    Parse parse;
    parse.nodes = &_nodes;
    parse.texts = &_texts;
    _nodes.reserve(document.size() / 16 + 4);  // about what markup written a line an entry gives
    _texts.reserve(document.size());           // references only shrink, and no entity is declared
    parse.context = Parser::For(parse);
    if (parse.context == nullptr) {
        _parseError = XmlError{"the XML parser could not be created"};
        return;
    }
    std::string_view rest = document;
    do {
        const auto piece = std::min<std::size_t>(rest.size(), INT_MAX);
        const bool last = piece == rest.size();
        if (xmlParseChunk(parse.context, rest.data(), static_cast<int>(piece), last ? 1 : 0) != 0) break;
        rest.remove_prefix(piece);
    } while (!rest.empty());
    const bool wellFormed = parse.context->wellFormed != 0 && !parse.refused;
    parse.context->userData = nullptr;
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

std::string_view XmlPullReader::TextOf(Span span) const noexcept {
    return std::string_view(_texts).substr(span.offset, span.size);
}

std::string_view XmlPullReader::name() const {
    if (_type != XmlNodeType::Element && _type != XmlNodeType::EndElement) return {};
    return TextOf(Current()->name);
}

std::optional<std::string_view> XmlPullReader::FirstAttributeValue() const {
    if (_type != XmlNodeType::Element || !Current()->hasAttribute) return std::nullopt;
    return TextOf(Current()->attribute);
}

std::optional<std::string_view> XmlPullReader::ReadElementText() {
    if (_type != XmlNodeType::Element) return std::nullopt;
    if (Current()->empty) return std::string_view();
    const std::string element(name());
    // Only comments and instructions, which keep no text, can stand between an element's
    // text runs: its whole text is one piece of the buffer.
    std::optional<Span> text;
    while (Read()) {
        switch (_type) {
            case XmlNodeType::EndElement: return text ? TextOf(*text) : std::string_view();
            case XmlNodeType::Text:
            case XmlNodeType::Whitespace: {
                const Span run = Current()->text;
                if (text)
                    text->size = run.offset + run.size - text->offset;
                else
                    text = run;
                break;
            }
            case XmlNodeType::Element:
                Fail("element <" + std::string(name()) + "> inside <" + element + ">, which holds text only");
                return std::nullopt;
            default: break;  // comments and processing instructions are not text
        }
    }
    if (!_error) Fail("the document ends inside <" + element + ">");
    return std::nullopt;
}

}  // namespace Platform::Xml
