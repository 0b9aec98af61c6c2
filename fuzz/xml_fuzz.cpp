// Our XML reader against libxml2 on the same bytes. What the reader accepts, libxml2 must
// accept with the same elements, first attributes, texts, comments and instructions; what
// libxml2 accepts, the reader must accept too, but for what it refuses on purpose: a
// document type declaration, an encoding other than UTF-8, a version other than 1.x,
// target names "xml" in any case, nesting deeper than its limit, bytes that are no UTF-8.
#include "platform/xml/XmlPullReader.h"

#include <libxml/parser.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace {

using Nodes = std::vector<std::string>;

void AddText(Nodes& nodes, std::string_view text) {
    if (!nodes.empty() && nodes.back().starts_with('T'))
        nodes.back().append(text);
    else
        nodes.push_back("T" + std::string(text));
}

std::string Text(const xmlChar* text) { return text != nullptr ? reinterpret_cast<const char*>(text) : ""; }

Nodes& Of(void* self) { return *static_cast<Nodes*>(self); }

void Quiet(void*, const char*, ...) {}

// Without entity substitution libxml2 hands an attribute's "&" on as "&#38;", for its tree
// builder to read again; no other "&" can reach a value.
std::string Unescaped(std::string value) {
    for (std::size_t at = value.find("&#38;"); at != std::string::npos; at = value.find("&#38;", at + 1))
        value.replace(at, 5, "&");
    return value;
}

// libxml2's push parser hands CDATA on with its line ends as written; XML reads each as a line feed.
std::string WithLineFeeds(std::string_view text) {
    std::string out;
    for (std::size_t at = 0; at < text.size(); ++at) {
        if (text[at] != '\r') {
            out.push_back(text[at]);
            continue;
        }
        out.push_back('\n');
        if (at + 1 < text.size() && text[at + 1] == '\n') ++at;
    }
    return out;
}

// libxml2's first interface: attributes as written, no namespace processing.
bool LibxmlAccepts(std::string_view document, Nodes& nodes) {
    xmlSAXHandler handler{};
    handler.startElement = [](void* self, const xmlChar* name, const xmlChar** attributes) {
        std::string node = "<" + Text(name);
        if (attributes != nullptr && attributes[0] != nullptr) node += " =" + Unescaped(Text(attributes[1]));
        Of(self).push_back(node);
    };
    handler.endElement = [](void* self, const xmlChar* name) { Of(self).push_back("</" + Text(name)); };
    handler.characters = [](void* self, const xmlChar* text, int length) {
        AddText(Of(self), std::string_view(reinterpret_cast<const char*>(text), static_cast<std::size_t>(length)));
    };
    handler.ignorableWhitespace = handler.characters;
    handler.cdataBlock = [](void* self, const xmlChar* text, int length) {
        AddText(Of(self),
                WithLineFeeds(std::string_view(reinterpret_cast<const char*>(text), static_cast<std::size_t>(length))));
    };
    handler.comment = [](void* self, const xmlChar*) { Of(self).push_back("!"); };
    handler.processingInstruction = [](void* self, const xmlChar*, const xmlChar*) { Of(self).push_back("?"); };
    handler.warning = &Quiet;
    handler.error = &Quiet;
    handler.fatalError = &Quiet;
    xmlParserCtxtPtr context = xmlCreatePushParserCtxt(&handler, &nodes, nullptr, 0, nullptr);
    if (context == nullptr) std::abort();
    xmlCtxtUseOptions(context, XML_PARSE_NONET);
    xmlParseChunk(context, document.data(), static_cast<int>(document.size()), 1);
    const bool accepted = context->wellFormed != 0;
    xmlFreeParserCtxt(context);
    return accepted;
}

bool ReaderAccepts(std::string_view document, Nodes& nodes, std::string& error) {
    Platform::Xml::XmlPullReader reader(document);
    using Platform::Xml::XmlNodeType;
    while (reader.Read()) {
        switch (reader.nodeType()) {
            case XmlNodeType::Element: {
                const auto name = std::string(reader.name());
                const auto attribute = reader.FirstAttributeValue();
                nodes.push_back("<" + name + (attribute ? " =" + std::string(*attribute) : ""));
                if (reader.IsEmptyElement()) nodes.push_back("</" + name);
                break;
            }
            case XmlNodeType::EndElement: nodes.push_back("</" + std::string(reader.name())); break;
            case XmlNodeType::Text:
            case XmlNodeType::Whitespace: AddText(nodes, reader.text()); break;
            case XmlNodeType::Comment: nodes.push_back("!"); break;
            case XmlNodeType::ProcessingInstruction: nodes.push_back("?"); break;
            default: std::abort();
        }
    }
    if (reader.error()) error = reader.error()->message;
    return !reader.error();
}

// Well-formed UTF-8 by the table of the Unicode standard, apart from the reader's decoder.
bool IsUtf8(std::string_view text) {
    const auto byte = [&](std::size_t i) { return i < text.size() ? static_cast<unsigned char>(text[i]) : 0u; };
    const auto within = [](unsigned b, unsigned low, unsigned high) { return b >= low && b <= high; };
    for (std::size_t i = 0; i < text.size();) {
        const unsigned lead = byte(i);
        const unsigned second = byte(i + 1);
        const bool tails2 = within(byte(i + 2), 0x80, 0xBF);
        const bool tails3 = tails2 && within(byte(i + 3), 0x80, 0xBF);
        if (lead < 0x80) {
            i += 1;
        } else if (within(lead, 0xC2, 0xDF) && within(second, 0x80, 0xBF)) {
            i += 2;
        } else if ((lead == 0xE0 && within(second, 0xA0, 0xBF) && tails2) ||
                   ((within(lead, 0xE1, 0xEC) || lead == 0xEE || lead == 0xEF) && within(second, 0x80, 0xBF) &&
                    tails2) ||
                   (lead == 0xED && within(second, 0x80, 0x9F) && tails2)) {
            i += 3;
        } else if ((lead == 0xF0 && within(second, 0x90, 0xBF) && tails3) ||
                   (within(lead, 0xF1, 0xF3) && within(second, 0x80, 0xBF) && tails3) ||
                   (lead == 0xF4 && within(second, 0x80, 0x8F) && tails3)) {
            i += 4;
        } else {
            return false;
        }
    }
    return true;
}

// The refusals that are the reader's own choice, not a fault of the document.
bool RefusedOnPurpose(std::string_view document, std::string_view error) {
    // libxml2's push parser lets overlong forms pass in CDATA.
    if (error == "invalid UTF-8" && !IsUtf8(document)) return true;
    for (const std::string_view reason :
         {"document type declaration", "only UTF-8", "XML version", "is reserved", "nest deeper"})
        if (error.find(reason) != std::string_view::npos) return true;
    // libxml2 reads UTF-16 and others it recognises by their first bytes.
    const auto first = [&](std::size_t i) {
        return i < document.size() ? static_cast<unsigned char>(document[i]) : 256u;
    };
    return first(0) == 0 || first(0) == 0xFE || first(0) == 0xFF || first(1) == 0 || first(0) == 0x4C;
}

[[noreturn]] void Disagree(const char* what, std::string_view document, const Nodes& ours, const Nodes& theirs,
                           const std::string& error) {
    std::fprintf(stderr, "%s (reader's error: %s)\n", what, error.c_str());
    std::fprintf(stderr, "document: %.*s\nreader:\n", static_cast<int>(document.size()), document.data());
    for (const auto& node : ours) std::fprintf(stderr, "  [%s]\n", node.c_str());
    std::fprintf(stderr, "libxml2:\n");
    for (const auto& node : theirs) std::fprintf(stderr, "  [%s]\n", node.c_str());
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    xmlInitParser();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string document(reinterpret_cast<const char*>(data), size);
    Nodes ours;
    Nodes theirs;
    std::string error;
    const bool readerAccepts = ReaderAccepts(document, ours, error);
    const bool libxmlAccepts = LibxmlAccepts(document, theirs);
    if (readerAccepts && !libxmlAccepts)
        Disagree("the reader accepts what libxml2 refuses", document, ours, theirs, error);
    if (!readerAccepts && libxmlAccepts && !RefusedOnPurpose(document, error))
        Disagree("the reader refuses what libxml2 accepts", document, ours, theirs, error);
    if (readerAccepts && ours != theirs) Disagree("the nodes differ", document, ours, theirs, error);
    return 0;
}
