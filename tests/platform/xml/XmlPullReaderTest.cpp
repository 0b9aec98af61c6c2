/*
 * Reads small documents in the way a language file is read, taking the first attribute as the key
 * and the element's content as the text, and checks what comes out before and after an error.
 * Hostile input, such as entity bombs, external entities and extreme nesting, must end in an error
 * without being expanded or opened. One helper collects the pairs, and it returns normally on an
 * error too, so the tests look at reader.error() afterwards.
 */
#include "platform/xml/XmlPullReader.h"
#include "support/TempDir.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>

using namespace Platform::Xml;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

namespace {

// "name=text" for every element called "e", read the way a language file is read.
std::vector<std::string> TextsOfE(XmlPullReader& reader) {
    std::vector<std::string> out;
    while (reader.Read()) {
        if (reader.nodeType() != XmlNodeType::Element || reader.name() != "e") continue;
        const std::string key(reader.FirstAttributeValue().value_or("<none>"));
        const auto text = reader.ReadElementText();
        // No text means that the reader failed inside this element; the pairs found before it are
        // still returned.
        if (!text) break;
        out.push_back(key + "=" + std::string(*text));
    }
    return out;
}

std::string BillionLaughs() {
    std::string doc = "<?xml version='1.0'?><!DOCTYPE s [<!ENTITY l0 'lol'>";
    // Each entity holds ten of the one before, so l9 would expand to 10^9 times "lol", three
    // billion characters.
    for (int i = 1; i <= 9; ++i) {
        doc += "<!ENTITY l" + std::to_string(i) + " '";
        for (int j = 0; j < 10; ++j) doc += "&l" + std::to_string(i - 1) + ";";
        doc += "'>";
    }
    return doc + "]><s><e k='A'>&l9;</e></s>";
}

}  // namespace

TEST(XmlPullReader, TextContentDecodesReferencesOnceKeepsCDataAndSkipsComments) {
    // "&amp;lt;" must come out as "&lt;": decoding the result once more would wrongly give "<".
    XmlPullReader reader("<s><e k='A'> a &amp;lt; <![CDATA[<b>]]><!-- note -->&#233;&#x263A; </e><e/><e>x</e></s>");
    EXPECT_THAT(TextsOfE(reader), ElementsAre("A= a &lt; <b>\u00e9\u263a ", "<none>=", "<none>=x"));
    EXPECT_FALSE(reader.error());
}

TEST(XmlPullReader, EveryNodeBeforeAnErrorIsDelivered) {
    // Adjacent elements and the error all fit in one parser block.
    XmlPullReader reader("<s><e k='A'>a</e><e k='B'>b</e><oops></s>");
    // The mismatch shows only at "</s>", so the two complete elements have to come out first.
    EXPECT_THAT(TextsOfE(reader), ElementsAre("A=a", "B=b"));
    ASSERT_TRUE(reader.error());
    EXPECT_EQ(reader.error()->message, "Opening and ending tag mismatch: oops line 1 and s");
    EXPECT_EQ(reader.error()->line, 1);
    EXPECT_FALSE(reader.Read());
}

TEST(XmlPullReader, AnElementInsideATextOnlyElementIsAnError) {
    XmlPullReader reader("<s>\n<e k='A'>a</e>\n<e k='B'>b<b>bold</b></e>\n<e k='C'>c</e></s>");
    EXPECT_THAT(TextsOfE(reader), ElementsAre("A=a"));
    ASSERT_TRUE(reader.error());
    // The column is the one after the inner start tag: nine characters of <e k='B'>, one letter
    // and three of <b> put it at 14.
    EXPECT_EQ(reader.error()->Describe(), "element <b> inside <e>, which holds text only (line 3, column 14)");
}

TEST(XmlPullReader, TheFirstAttributeIsTheOneWrittenFirst) {
    // The names are in reverse alphabetical order, so a reader that sorted its attributes would
    // return "second".
    XmlPullReader reader("<s><e z='first' a='second'>t</e></s>");
    EXPECT_THAT(TextsOfE(reader), ElementsAre("first=t"));
}

class HostileDocument : public ::testing::TestWithParam<std::pair<const char*, std::string>> {};

// Each ends in an error at once, without a crash, without expanding or opening anything.
TEST_P(HostileDocument, EndsInAnError) {
    XmlPullReader reader(GetParam().second);
    const auto texts = TextsOfE(reader);
    ASSERT_TRUE(reader.error()) << GetParam().first;
    // Whatever was read before the error must be short, which an expanded entity would not be.
    for (const auto& text : texts) EXPECT_LT(text.size(), 64u) << GetParam().first;
}

INSTANTIATE_TEST_SUITE_P(
    Documents, HostileDocument,
    ::testing::Values(std::pair{"not xml", std::string("just words, no markup")},
                      std::pair{"truncated", std::string("<s><e k='A'>a</e><e k='B'>b")},
                      std::pair{"undefined entity", std::string("<s><e k='A'>&nope;</e></s>")},
                      std::pair{"billion laughs", BillionLaughs()},
                      std::pair{"remote DTD",
                                std::string("<!DOCTYPE s SYSTEM 'http://127.0.0.1:9/x.dtd'><s><e k='A'>a</e></s>")},
                      std::pair{"deep nesting",
                                [] {
                                    std::string doc;
                                    // Far past the nesting limit and never closed, so the reader
                                    // must give up early and not recurse to the bottom.
                                    for (int i = 0; i < 100000; ++i) doc += "<d>";
                                    return doc;
                                }()}),
    [](const auto& info) {
        std::string name = info.param.first;
        // GoogleTest allows only letters, digits and underscores in these names.
        for (char& c : name)
            if (c == ' ') c = '_';
        return name;
    });

TEST(XmlPullReader, AnExternalEntityIsNeverRead) {
    Testing::TempDir dir;
    const auto secret = dir.path() / "secret.txt";
    // The file really exists and can be read, so a reader that did follow the entity would find
    // its content.
    std::ofstream(secret) << "TOP-SECRET";
    const std::string document =
        "<!DOCTYPE s [<!ENTITY x SYSTEM 'file://" + secret.string() + "'>]><s><e k='A'>&x;</e></s>";
    XmlPullReader reader(document);
    EXPECT_THAT(TextsOfE(reader), ::testing::IsEmpty());
    ASSERT_TRUE(reader.error());
    EXPECT_THAT(reader.error()->message, HasSubstr("document type declaration is not allowed"));
}

TEST(XmlPullReader, AnEmptyElementHasNoEndTagAndPositionsFollowTheStartTags) {
    XmlPullReader reader("<s>\n  <e k='A'/><e k='B'></e>\n<x/></s>");
    std::vector<std::string> nodes;
    while (reader.Read()) {
        if (reader.nodeType() == XmlNodeType::Element) nodes.push_back("<" + std::string(reader.name()) + ">");
        if (reader.nodeType() == XmlNodeType::EndElement) nodes.push_back("</" + std::string(reader.name()) + ">");
    }
    // <e k='A'/> yields a start only, while <e k='B'></e> yields a start and an end although both
    // are empty.
    EXPECT_THAT(nodes, ElementsAre("<s>", "<e>", "<e>", "</e>", "<x>", "</s>"));
    XmlPullReader nested("<s>\n  <e k='A'/><e k='B'><b/></e></s>");
    EXPECT_THAT(TextsOfE(nested), ElementsAre("A="));
    ASSERT_TRUE(nested.error());
    EXPECT_EQ(nested.error()->Describe(), "element <b> inside <e>, which holds text only (line 2, column 26)");
}

// The parser is kept from one document to the next: what one leaves must not reach the next.
TEST(XmlPullReader, EachDocumentIsReadAfreshWhateverCameBefore) {
    std::string manyNames = "<s>";
    // Five thousand different names, to leave as much behind as possible for the next document to
    // trip over.
    for (int i = 0; i < 5000; ++i) manyNames += "<n" + std::to_string(i) + "/>";
    manyNames += "</s>";
    for (const std::string& before :
         {std::string("<!DOCTYPE s [<!ENTITY x 'y'>]><s>&x;</s>"), std::string("<s><e k='A'>a"),
          std::string("<s><e k='A'>a</s>"), std::string("<p:s xmlns:p='urn:p'><p:e>t</p:e></p:s>"), manyNames}) {
        // This reader is still alive while the next one works, so the two must not disturb each
        // other either.
        XmlPullReader first(before);
        while (first.Read()) {
        }
        XmlPullReader next("<s>\n<e k='B'>b &amp; c</e>\n<e k='C'>c<b/></e></s>");
        // Only the first 40 characters go into the failure message, as the document with many
        // names is very long.
        EXPECT_THAT(TextsOfE(next), ElementsAre("B=b & c")) << before.substr(0, 40);
        ASSERT_TRUE(next.error()) << before.substr(0, 40);
        EXPECT_EQ(next.error()->Describe(), "element <b> inside <e>, which holds text only (line 3, column 15)")
            << before.substr(0, 40);
    }
}
