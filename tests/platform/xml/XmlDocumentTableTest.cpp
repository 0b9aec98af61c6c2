/*
 * Runs XmlDocument over tables of small documents: well-formed ones are compared with the tree
 * they give, malformed ones with their error. NodesOf, through the recursive AddNodes, flattens a
 * tree into one string, so a single EXPECT_EQ compares all of it. Further tests fix where an error
 * is placed and what a refused declaration leaves, and static assertions fix which kinds of text
 * the constructor takes.
 */
#include "platform/xml/XmlDocument.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <type_traits>
#include <vector>

using namespace Platform::Xml;

namespace {

// The tree in one line: "<name =first attribute" for an element, "</name" after its
// children, "T" and the text of adjacent runs (text, white space and CDATA) joined.
void AddNodes(pugi::xml_node parent, std::vector<std::string>& nodes) {
    for (const pugi::xml_node node : parent.children()) {
        if (node.type() != pugi::node_element) {
            // Element entries begin with '<', so a leading 'T' can only be a text still open. A
            // child's entries in between end the run, and the text after it starts a new entry.
            if (!nodes.empty() && nodes.back().starts_with('T'))
                nodes.back() += node.value();
            else
                nodes.push_back(std::string("T").append(node.value()));
            continue;
        }
        const auto attribute = node.first_attribute();
        // The " =" appears only when there is an attribute, which keeps an empty value ("<r =")
        // apart from no attribute at all ("<r").
        nodes.push_back(std::string("<").append(node.name()).append(attribute ? " =" : "").append(attribute.value()));
        AddNodes(node, nodes);
        nodes.push_back("</" + std::string(node.name()));
    }
}

std::string NodesOf(pugi::xml_node root) {
    std::vector<std::string> nodes;
    AddNodes(root, nodes);
    std::string out;
    // No entry is empty, so out is empty only before the first one and the bar falls between
    // entries: "<r|</r".
    for (const auto& node : nodes) out += (out.empty() ? "" : "|") + node;
    return out;
}

std::string Nested(int depth) {
    std::string document;
    for (int i = 0; i < depth; ++i) document += "<d>";
    for (int i = 0; i < depth; ++i) document += "</d>";
    return document;
}

struct WellFormed {
    const char* what;
    std::string document;
    std::string nodes;
};

void PrintTo(const WellFormed& wellFormed, std::ostream* out) { *out << wellFormed.what; }

class WellFormedDocument : public ::testing::TestWithParam<WellFormed> {};

TEST_P(WellFormedDocument, IsReadIntoItsTree) {
    const XmlDocument xml(GetParam().document);
    // The streamed part is evaluated only when the check fails, which is when there is an error to
    // dereference.
    EXPECT_FALSE(xml.error()) << GetParam().what << ": " << xml.error()->Describe();
    EXPECT_EQ(NodesOf(xml.root()), GetParam().nodes) << GetParam().what;
}

// CR LF counts as one line end: in an attribute, 3, CR LF, 4 reads as "3 4", while &#10; and &#9;
// keep their newline and tab because they are references. Tests are named by index, as the
// descriptions hold spaces and punctuation that a test name may not.
INSTANTIATE_TEST_SUITE_P(
    Documents, WellFormedDocument,
    ::testing::Values(
        WellFormed{"declaration", "<?xml version='1.0' encoding='UTF-8' standalone='yes'?>\n<r/>\n", "<r|</r"},
        WellFormed{"declaration spaced, UTF-8 in any case", "<?xml  version = \"1.1\"  encoding=\"utf-8\" ?><r/>",
                   "<r|</r"},
        WellFormed{"byte order mark", "\xEF\xBB\xBF<?xml version='1.0'?><r/>", "<r|</r"},
        WellFormed{"first attribute as written, decoded",
                   "<r a=\"x &amp; &#x41;&#66;&lt;&gt;&apos;&quot;>\" b='\"'></r>", "<r =x & AB<>'\">|</r"},
        WellFormed{"attribute white space reads as spaces, references do not", "<r a='1\t2\n3\r\n4\r5&#10;6&#9;'/>",
                   "<r =1 2 3 4 5\n6\t|</r"},
        WellFormed{"an empty attribute value", "<r a=''/>", "<r =|</r"},
        WellFormed{"references and CDATA", "<r>a&lt;<![CDATA[<&]]>&#x10FFFF;&#xE000;</r>",
                   "<r|Ta<<&\xF4\x8F\xBF\xBF\xEE\x80\x80|</r"},
        WellFormed{"line ends", "<r>a\r\nb\rc<![CDATA[\r\nd\r]]></r>", "<r|Ta\nb\nc\nd\n|</r"},
        WellFormed{"a reference to a CR is not a line end", "<r>a&#13;&#xD;b</r>", "<r|Ta\r\rb|</r"},
        WellFormed{"white space, also by reference or in CDATA", "<r> <e/>\n\t<e> <![CDATA[ \r\n]]>&#32;&#x9;</e></r>",
                   "<r|T |<e|</e|T\n\t|<e|T  \n \t|</e|</r"},
        WellFormed{"comments and instructions are left out",
                   "<!--c--><?pi data?>\n<r><!----><?q?></r><!-- d - e -->\n<?xml-stylesheet x?>", "<r|</r"},
        WellFormed{"a text around a comment", "<r>a<!--c-->b</r>", "<r|Tab|</r"},
        WellFormed{"names by the rules, UTF-8 and colons",
                   "<\xC3\xA9:\xC3\xBC\xC2\xB7-.1 :a='1' _b='2'><:x/><a.b-c_d\xCC\x81/></\xC3\xA9:\xC3\xBC\xC2\xB7-.1>",
                   "<\xC3\xA9:\xC3\xBC\xC2\xB7-.1 =1|<:x|</:x|<a.b-c_d\xCC\x81|</a.b-c_d\xCC\x81|</"
                   "\xC3\xA9:\xC3\xBC\xC2\xB7-.1"},
        WellFormed{"\">\" and \"]]\" alone in text", "<r>a>b]]c] ]</r>", "<r|Ta>b]]c] ]|</r"},
        WellFormed{"white space in tags", "<r\n a\t=\r\n'1' ></r  >", "<r =1|</r"},
        WellFormed{"deep nesting", Nested(3), "<d|<d|<d|</d|</d|</d"}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

struct Malformed {
    std::string document;
    std::string error;  // the message, or empty for the library's own
};

void PrintTo(const Malformed& malformed, std::ostream* out) { *out << malformed.document; }

class MalformedDocument : public ::testing::TestWithParam<Malformed> {};

TEST_P(MalformedDocument, EndsInItsError) {
    const XmlDocument xml(GetParam().document);
    ASSERT_TRUE(xml.error()) << GetParam().document;
    EXPECT_FALSE(xml.error()->message.empty());
    // With no expected wording, any non-empty message passes, so the library may word its own
    // errors freely.
    if (!GetParam().error.empty()) {
        EXPECT_EQ(xml.error()->message, GetParam().error) << GetParam().document;
    }
}

// A document type is refused wherever it stands: first, after a comment, inside the root, even
// with its own end missing. The encoding is judged by its declared name; the bytes of these
// documents are plain ASCII.
INSTANTIATE_TEST_SUITE_P(
    Refused, MalformedDocument,
    ::testing::Values(
        Malformed{"<!DOCTYPE r><r/>", "a document type declaration is not allowed"},
        Malformed{"<r><!DOCTYPE r></r>", "a document type declaration is not allowed"},
        Malformed{"<!--c--><!DOCTYPE r [<!ENTITY x 'y'>]><r>&x;</r>", "a document type declaration is not allowed"},
        Malformed{"<!DOCTYPE r SYSTEM 'http://127.0.0.1:9/r.dtd'><r/>", "a document type declaration is not allowed"},
        Malformed{"<!DOCTYPE r", "a document type declaration is not allowed"},
        Malformed{"<?xml version='1.0' encoding='latin1'?><r/>", "only UTF-8 documents are read, not \"latin1\""},
        Malformed{"<?xml version='1.0' encoding='UTF-16'?><r/>", "only UTF-8 documents are read, not \"UTF-16\""}));

// The last case gives its length, 8, because a string made from the bare literal would stop at the
// NUL. The "<r>" left over is an error anyway, so the NUL would go untested.
INSTANTIATE_TEST_SUITE_P(Structure, MalformedDocument,
                         ::testing::Values(Malformed{"", ""}, Malformed{" \n<!--c-->", ""}, Malformed{"text", ""},
                                           Malformed{"<r>", ""}, Malformed{"<r>\n<e>", ""}, Malformed{"<r>\n</s>", ""},
                                           Malformed{"</r>", ""}, Malformed{"<", ""}, Malformed{"<r", ""},
                                           Malformed{"<r a='x", ""}, Malformed{"<r a=1/>", ""}, Malformed{"<r/ >", ""},
                                           Malformed{"<r></r", ""}, Malformed{"<1r/>", ""},
                                           Malformed{"<r><!-- a </r>", ""}, Malformed{"<r><![CDATA[x</r>", ""},
                                           Malformed{"<r><?pi x</r>", ""}, Malformed{std::string("<r>\0</r>", 8), ""}));

// Lines counted with every kind of line end, columns in characters.
TEST(XmlDocument, AnErrorSaysItsLineAndColumn) {
    struct Case {
        std::string document;
        int line;
        int column;
    };
    for (const auto& [document, line, column] :
         {Case{"<r>\n  <e>\xC3\xA9</x></r>", 2, 9}, Case{"<r>\r\n\r<e></x></r>", 3, 6},
          Case{"<!--c-->\n<!DOCTYPE r><r/>", 2, 1}, Case{"<?xml version='1.0'\n encoding='latin1'?><r/>", 2, 12}}) {
        const XmlDocument xml(document);
        ASSERT_TRUE(xml.error()) << document;
        EXPECT_EQ(xml.error()->line, line) << document;
        EXPECT_EQ(xml.error()->column, column) << document;
    }
}

// A document refused for what it declares leaves no tree to read.
TEST(XmlDocument, ARefusedDeclarationLeavesNoTree) {
    for (const char* document : {"<!DOCTYPE r><r><e>a</e></r>", "<?xml version='1.0' encoding='latin1'?><r>a</r>"}) {
        const XmlDocument xml(document);
        ASSERT_TRUE(xml.error()) << document;
        // Both documents have an element after the refused part, so an empty root shows that none
        // of it was kept.
        EXPECT_FALSE(xml.root().first_child()) << document;
    }
}

// The document keeps views into the text to place its errors: a temporary one is refused when compiled.
static_assert(!std::is_constructible_v<XmlDocument, std::string&&>);
static_assert(std::is_constructible_v<XmlDocument, const std::string&>);
// A string literal lasts as long as the program and can be passed directly; any other buffer must
// outlive the document.
static_assert(std::is_constructible_v<XmlDocument, const char*>);

}  // namespace
