// Our XML documents (pugixml under our policy) against libxml2 on the same bytes. What
// libxml2 reads, ours must read too, with the same elements, first attributes and texts,
// but for what it refuses on purpose: a document type declaration, an encoding other
// than UTF-8. Ours is no validating reader: what libxml2 refuses it may read all the
// same, but never a document type declaration, nor anything libxml2 took for one.
#include "platform/xml/XmlDocument.h"

#include <libxml/parser.h>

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

// What libxml2 read: the nodes, and whether it met a document type declaration.
struct Read {
    Nodes nodes;
    bool declaredType = false;
};

Nodes& Of(void* self) { return static_cast<Read*>(self)->nodes; }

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

// libxml2's first interface: attributes as written, no namespace processing. Comments and
// instructions are left out, as ours leaves them out.
bool LibxmlAccepts(std::string_view document, Read& read) {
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
    handler.internalSubset = [](void* self, const xmlChar*, const xmlChar*, const xmlChar*) {
        static_cast<Read*>(self)->declaredType = true;
    };
    handler.warning = &Quiet;
    handler.error = &Quiet;
    handler.fatalError = &Quiet;
    xmlParserCtxtPtr context = xmlCreatePushParserCtxt(&handler, &read, nullptr, 0, nullptr);
    if (context == nullptr) std::abort();
    xmlCtxtUseOptions(context, XML_PARSE_NONET);
    xmlParseChunk(context, document.data(), static_cast<int>(document.size()), 1);
    const bool accepted = context->wellFormed != 0;
    xmlFreeParserCtxt(context);
    return accepted;
}

void AddNodes(pugi::xml_node parent, Nodes& nodes) {
    for (const pugi::xml_node node : parent.children()) {
        if (node.type() != pugi::node_element) {
            AddText(nodes, node.value());
            continue;
        }
        const auto attribute = node.first_attribute();
        nodes.push_back("<" + std::string(node.name()) + (attribute ? " =" + std::string(attribute.value()) : ""));
        AddNodes(node, nodes);
        nodes.push_back("</" + std::string(node.name()));
    }
}

// The elements that hold no element.
struct TextOnlyElements : pugi::xml_tree_walker {
    std::vector<pugi::xml_node> found;
    bool for_each(pugi::xml_node& node) override {
        if (node.type() == pugi::node_element &&
            !node.find_child([](pugi::xml_node child) { return child.type() == pugi::node_element; }))
            found.push_back(node);
        return true;
    }
};

bool OursAccepts(std::string_view document, Nodes& nodes, std::string& error) {
    Platform::Xml::XmlDocument xml(document);
    AddNodes(xml.root(), nodes);
    const bool accepted = !xml.error();
    if (!accepted) error = xml.error()->message;
    // Their texts, read as a language file reads them: each there in a document read whole;
    // in one cut short, the look for where each ended runs under the sanitizers.
    TextOnlyElements elements;
    xml.root().traverse(elements);
    for (const auto element : elements.found) {
        if (!xml.ReadElementText(element) && accepted) {
            std::fprintf(stderr, "no text for <%s> in a document read whole\n", element.name());
            std::abort();
        }
    }
    return accepted;
}

// libxml2 reads UTF-16 and others it recognises by their first bytes: there is nothing to compare.
bool InAnotherEncoding(std::string_view document) {
    const auto first = [&](std::size_t i) {
        return i < document.size() ? static_cast<unsigned char>(document[i]) : 256u;
    };
    return first(0) == 0 || first(0) == 0xFE || first(0) == 0xFF || first(1) == 0 || first(0) == 0x4C;
}

// The refusals that are our own choice, not a fault of the document.
bool RefusedOnPurpose(std::string_view document, std::string_view error) {
    for (const std::string_view reason : {"document type declaration", "only UTF-8"})
        if (error.find(reason) != std::string_view::npos) return true;
    return InAnotherEncoding(document);
}

[[noreturn]] void Disagree(const char* what, std::string_view document, const Nodes& ours, const Nodes& theirs,
                           const std::string& error) {
    std::fprintf(stderr, "%s (our error: %s)\n", what, error.c_str());
    std::fprintf(stderr, "document: %.*s\nours:\n", static_cast<int>(document.size()), document.data());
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
    Read theirs;
    std::string error;
    const bool oursAccepts = OursAccepts(document, ours, error);
    const bool libxmlAccepts = LibxmlAccepts(document, theirs);
    if (oursAccepts && theirs.declaredType)
        Disagree("ours reads a document type declaration", document, ours, theirs.nodes, error);
    if (!oursAccepts && libxmlAccepts && !RefusedOnPurpose(document, error))
        Disagree("ours refuses what libxml2 reads", document, ours, theirs.nodes, error);
    if (oursAccepts && libxmlAccepts && !InAnotherEncoding(document) && ours != theirs.nodes)
        Disagree("the nodes differ", document, ours, theirs.nodes, error);
    return 0;
}
