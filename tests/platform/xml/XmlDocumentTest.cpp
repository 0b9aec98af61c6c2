/*
 * Exercises XmlDocument as a reader of keyed texts: parse, walk the tree for the "e" elements,
 * then ask ReadElementText for each in turn. TextsOfE does this for most tests and stops at the
 * first element without a readable text. Reading can itself set the document's error, so the tests
 * look at error() after TextsOfE, not before. The remaining tests cover hostile and very deep
 * input, independence between documents, and how long the returned views stay valid.
 */
#include "platform/xml/XmlDocument.h"
#include "support/TempDir.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>

using namespace Platform::Xml;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::HasSubstr;

namespace {

// "key=text" for every element called "e", in document order, read the way a language
// file is read: up to the first one whose text cannot be read.
std::vector<std::string> TextsOfE(XmlDocument& xml) {
    std::vector<std::string> out;
    std::vector<pugi::xml_node> elements;
    struct Walker : pugi::xml_tree_walker {
        std::vector<pugi::xml_node>* found = nullptr;
        bool for_each(pugi::xml_node& node) override {
            if (node.type() == pugi::node_element && std::strcmp(node.name(), "e") == 0) found->push_back(node);
            return true;
        }
    } walker;
    // A local class cannot capture the function's variables, so it gets a pointer, which for_each
    // uses unchecked: it must be set before the walk.
    walker.found = &elements;
    xml.root().traverse(walker);
    for (const auto element : elements) {
        const auto text = xml.ReadElementText(element);
        if (!text) break;
        const auto key = element.first_attribute();
        out.push_back(std::string(key ? key.value() : "<none>") + "=" + std::string(*text));
    }
    return out;
}

// Each entity names the one before it ten times, so l9 would expand to 10^9 copies of "lol", 3 GB
// of text, from a document of under 600 bytes.
std::string BillionLaughs() {
    std::string doc = "<?xml version='1.0'?><!DOCTYPE s [<!ENTITY l0 'lol'>";
    for (int i = 1; i <= 9; ++i) {
        doc += "<!ENTITY l" + std::to_string(i) + " '";
        for (int j = 0; j < 10; ++j) doc += "&l" + std::to_string(i - 1) + ";";
        doc += "'>";
    }
    return doc + "]><s><e k='A'>&l9;</e></s>";
}

}  // namespace

TEST(XmlDocument, ElementTextDecodesReferencesOnceKeepsCDataAndSkipsComments) {
    // "&amp;lt;" must end as "&lt;"; a second decoding would make it "<". The empty element has a
    // readable, empty text, so the reading goes on to the third.
    XmlDocument xml("<s><e k='A'> a &amp;lt; <![CDATA[<b>]]><!-- note -->&#233;&#x263A; </e><e/><e>x</e></s>");
    EXPECT_THAT(TextsOfE(xml), ElementsAre("A= a &lt; <b>\u00e9\u263a ", "<none>=", "<none>=x"));
    EXPECT_FALSE(xml.error());
}

struct CutShort {
    const char* document;
    std::vector<std::string> texts;
};

void PrintTo(const CutShort& cut, std::ostream* out) { *out << cut.document; }

class DocumentCutShort : public ::testing::TestWithParam<CutShort> {};

// The tree keeps an element the error cut short; its text is not read, those before it are.
TEST_P(DocumentCutShort, GivesTheTextsOfTheElementsThatEndedBeforeItsError) {
    XmlDocument xml(GetParam().document);
    EXPECT_THAT(TextsOfE(xml), ElementsAreArray(GetParam().texts));
    ASSERT_TRUE(xml.error());
    EXPECT_EQ(xml.error()->line, 1);
}

// An "</e>" inside a comment, CDATA or an instruction ends nothing, nor does a '>' inside an
// attribute value. "</e  >" does end its element, but "</ e>" and "</ex>" do not, so the texts
// stop before those.
INSTANTIATE_TEST_SUITE_P(
    Documents, DocumentCutShort,
    ::testing::Values(CutShort{"<s><e k='A'>a</e><e k='B'>b</e><oops></s>", {"A=a", "B=b"}},
                      CutShort{"<s><e k='A'>a</e><e k='B'>b", {"A=a"}}, CutShort{"<s><e k='A'>a</e></t>", {"A=a"}},
                      CutShort{"<s><e k='A'>a</e><e k='B'>b</s>", {"A=a"}},
                      CutShort{"<s><e k='A'>a<!-- </e> --></e><e k='B'>b</e", {"A=a"}},
                      CutShort{"<s><e k='A'><![CDATA[</e>]]>a</e><e k='B'/><e k='C'>c</ e></s>", {"A=</e>a", "B="}},
                      CutShort{"<s><e k='>'>a</e  ><e k='B'>b</ex></s>", {">=a"}},
                      CutShort{"<s><e k='A'>a<?pi </e> ?></e><e k='B'>b<!-- never ends</e></s>", {"A=a"}}));

TEST(XmlDocument, AnElementInsideATextOnlyElementIsAnError) {
    // The document is well-formed; the error comes from reading B as text, and C is then not
    // reached. Its column is the one just after the inner start tag: nine characters of <e k='B'>,
    // the b, three of <b>, so 14.
    XmlDocument xml("<s>\n<e k='A'>a</e>\n<e k='B'>b<b>bold</b></e>\n<e k='C'>c</e></s>");
    EXPECT_THAT(TextsOfE(xml), ElementsAre("A=a"));
    ASSERT_TRUE(xml.error());
    EXPECT_EQ(xml.error()->Describe(), "element <b> inside <e>, which holds text only (line 3, column 14)");
    XmlDocument empty("<s>\n  <e k='A'/><e k='B'><b/></e></s>");
    EXPECT_THAT(TextsOfE(empty), ElementsAre("A="));
    ASSERT_TRUE(empty.error());
    EXPECT_EQ(empty.error()->Describe(), "element <b> inside <e>, which holds text only (line 2, column 26)");
}

// An error further on does not hide one before it.
TEST(XmlDocument, TheFirstErrorInTheDocumentStands) {
    // The parser stops at "</s>", where B is still open, but reading A finds the earlier <b/>, and
    // that error takes its place.
    XmlDocument xml("<s><e k='A'>a<b/></e><e k='B'>b</s>");
    EXPECT_THAT(TextsOfE(xml), ::testing::IsEmpty());
    ASSERT_TRUE(xml.error());
    EXPECT_EQ(xml.error()->Describe(), "element <b> inside <e>, which holds text only (line 1, column 18)");
}

TEST(XmlDocument, TheFirstAttributeIsTheOneWrittenFirst) {
    XmlDocument xml("<s><e z='first' a='second'>t</e></s>");
    EXPECT_THAT(TextsOfE(xml), ElementsAre("first=t"));
}

class HostileDocument : public ::testing::TestWithParam<std::pair<const char*, std::string>> {};

// Each ends in an error at once, without a crash, without expanding or opening anything.
TEST_P(HostileDocument, EndsInAnError) {
    XmlDocument xml(GetParam().second);
    const auto texts = TextsOfE(xml);
    ASSERT_TRUE(xml.error()) << GetParam().first;
    // The longest text these documents hold unexpanded is a few characters, so 64 leaves room for
    // it and still catches an expansion.
    for (const auto& text : texts) EXPECT_LT(text.size(), 64u) << GetParam().first;
}

INSTANTIATE_TEST_SUITE_P(
    Documents, HostileDocument,
    ::testing::Values(std::pair{"not xml", std::string("just words, no markup")},
                      std::pair{"truncated", std::string("<s><e k='A'>a</e><e k='B'>b")},
                      std::pair{"billion laughs", BillionLaughs()},
                      std::pair{"remote DTD",
                                std::string("<!DOCTYPE s SYSTEM 'http://127.0.0.1:9/x.dtd'><s><e k='A'>a</e></s>")},
                      std::pair{"deep nesting",
                                [] {
                                    std::string doc;
                                    // The tags are never closed, so the document must end in an
                                    // error however deep the parser got.
                                    for (int i = 0; i < 100000; ++i) doc += "<d>";
                                    return doc;
                                }()}),
    [](const auto& info) {
        std::string name = info.param.first;
        // GoogleTest does not accept spaces in test names: "remote DTD" becomes "remote_DTD".
        for (char& c : name)
            if (c == ' ') c = '_';
        return name;
    });

TEST(XmlDocument, AnExternalEntityIsNeverRead) {
    Testing::TempDir dir;
    const auto secret = dir.path() / "secret.txt";
    // The temporary stream closes at the end of this statement, so the file is fully written
    // before the document is read.
    std::ofstream(secret) << "TOP-SECRET";
    const std::string document =
        "<!DOCTYPE s [<!ENTITY x SYSTEM 'file://" + secret.string() + "'>]><s><e k='A'>&x;</e></s>";
    XmlDocument xml(document);
    EXPECT_THAT(TextsOfE(xml), ::testing::IsEmpty());
    ASSERT_TRUE(xml.error());
    EXPECT_THAT(xml.error()->message, HasSubstr("document type declaration is not allowed"));
}

// Nothing declares an entity, and none but the predefined ones is expanded: another
// reference stays as it is written.
TEST(XmlDocument, AnUndefinedEntityIsKeptAsWritten) {
    XmlDocument xml("<s><e k='A'>&nope; &amp;</e></s>");
    EXPECT_THAT(TextsOfE(xml), ElementsAre("A=&nope; &"));
}

// A document nested as deep as it likes is read, walked and freed without recursion.
TEST(XmlDocument, ADeepDocumentIsReadWhole) {
    std::string document;
    // One stack frame per level could exhaust the stack here, so the parsing, the walk and the
    // destructor all have to manage without.
    for (int i = 0; i < 100000; ++i) document += "<d>";
    document += "<e k='A'>deep</e>";
    for (int i = 0; i < 100000; ++i) document += "</d>";
    XmlDocument xml(document);
    EXPECT_THAT(TextsOfE(xml), ElementsAre("A=deep"));
    EXPECT_FALSE(xml.error());
}

// Every document is read on its own: what one leaves must not reach the next.
TEST(XmlDocument, EachDocumentIsReadAfreshWhateverCameBefore) {
    std::string manyNames = "<s>";
    for (int i = 0; i < 5000; ++i) manyNames += "<n" + std::to_string(i) + "/>";
    manyNames += "</s>";
    for (const std::string& before :
         {std::string("<!DOCTYPE s [<!ENTITY x 'y'>]><s>&x;</s>"), std::string("<s><e k='A'>a"),
          std::string("<s><e k='A'>a</s>"), std::string("<p:s xmlns:p='urn:p'><p:e>t</p:e></p:s>"), manyNames}) {
        XmlDocument first(before);
        (void)TextsOfE(first);
        // The first document is still alive here, so the two must not share state even while both
        // exist.
        XmlDocument next("<s>\n<e k='B'>b &amp; c</e>\n<e k='C'>c<b/></e></s>");
        EXPECT_THAT(TextsOfE(next), ElementsAre("B=b & c")) << before.substr(0, 40);
        ASSERT_TRUE(next.error()) << before.substr(0, 40);
        EXPECT_EQ(next.error()->Describe(), "element <b> inside <e>, which holds text only (line 3, column 15)")
            << before.substr(0, 40);
    }
}

// A text of one run is a view into the document's copy; one of several runs is joined
// apart from it, and lives as long as the document.
TEST(XmlDocument, TextsLiveInTheDocumentsCopyOrBesideIt) {
    std::string document = "<r><e>plain &amp; decoded</e>";
    for (int i = 0; i < 300; ++i) document += "<e>t" + std::to_string(i) + "<!--c-->u<![CDATA[v]]></e>";
    document += "</r>";
    XmlDocument xml(document);
    std::vector<std::string_view> texts;
    // All the views are taken before any is checked, so joining a later text must not move the
    // earlier ones.
    for (const auto element : xml.root().first_child().children()) texts.push_back(*xml.ReadElementText(element));
    ASSERT_EQ(texts.size(), 301u);
    EXPECT_EQ(texts[0], "plain & decoded");
    EXPECT_TRUE(xml.Holds(texts[0]));
    // "<r><e>" is six characters, so this is where the text starts in the caller's string.
    // EXPECT_NE compares the pointers, not the characters: the view must lie in the document's own
    // copy.
    EXPECT_NE(texts[0].data(), document.data() + 6);
    for (int i = 0; i < 300; ++i) {
        EXPECT_EQ(texts[i + 1], std::string("t").append(std::to_string(i)).append("uv"));
        EXPECT_FALSE(xml.Holds(texts[i + 1]));
    }
    // The result is kept in a variable so that the copy is not destroyed before texts[0], a view
    // into it, is read again.
    const auto copy = std::move(xml).TakeCopy();
    EXPECT_EQ(texts[0], "plain & decoded");
}
