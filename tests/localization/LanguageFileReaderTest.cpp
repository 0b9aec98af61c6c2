/*
 * Pins down how a language file's XML becomes a sheet of keys and texts: which elements count, how
 * their text is cleaned, and what remains after an error. Each document is written inline, and
 * since a sheet is ordered by key, expected pairs stand in key order and not in the document's.
 */
#include "localization/LanguageFileReader.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace Kelvo::Framework::Localization;
using ::testing::ElementsAre;
using ::testing::Pair;

namespace {

// For documents that must parse: an error fails the calling test, which still gets whatever was
// read.
LanguageSheet Read(std::string document) {
    LanguageSheet sheet;
    EXPECT_FALSE(LanguageFileReader::ReadEntries(std::move(document), sheet));
    return sheet;
}

}  // namespace

TEST(LanguageFileReader, EveryEntryAtAnyDepthIsOneText) {
    // Adjacent entries, nesting in other elements, the attribute's name ignored.
    const auto sheet = Read(
        "<?xml version=\"1.0\"?><sheet><entry key=\"A\">a</entry><entry name=\"B\">b</entry>"
        "<group><deeper><entry id=\"C\" key=\"not this\">c</entry></deeper></group><other key=\"D\">d</other></sheet>");
    // The first attribute gives the key, so the third entry is C and not "not this". D is absent
    // because its element is not an entry.
    EXPECT_THAT(sheet, ElementsAre(Pair("A", "a"), Pair("B", "b"), Pair("C", "c")));
}

TEST(LanguageFileReader, TextsAreTrimmedAndUnescapedOnceMore) {
    const auto sheet = Read(
        "<sheet>\n"
        "  <entry key=\"BOLD\">&amp;lt;b&amp;gt;Hola </entry>\n"
        "  <entry key=\"LINES\">\n    Two\n    lines\t\n  </entry>\n"
        "  <entry key=\"QUOTES\">&amp;quot;&amp;apos; &amp;amp;lt;</entry>\n"
        "  <entry key=\"CDATA\"><![CDATA[ &lt;i&gt; ]]></entry>\n"
        "  <entry key=\"EMPTY\"/>\n"
        "  <entry key=\"SPLIT\">one<!-- note --> &amp;amp;<![CDATA[ two]]> </entry>\n"
        "  <entry>no key</entry>\n"
        "</sheet>");
    // The parser turns &amp;lt; into &lt;, and the second unescaping makes that <. It is a single
    // pass: &amp;amp;lt; ends as &lt; and goes no further. CDATA skips the parser's unescaping but
    // not the second one. Trimming touches only the ends, so the line break inside LINES stays.
    EXPECT_THAT(sheet,
                ElementsAre(Pair("", "no key"), Pair("BOLD", "<b>Hola"), Pair("CDATA", "<i>"), Pair("EMPTY", ""),
                            Pair("LINES", "Two\n    lines"), Pair("QUOTES", "\"' &lt;"), Pair("SPLIT", "one & two")));
}

TEST(LanguageFileReader, ALaterEntryReplacesAnEarlierOne) {
    EXPECT_THAT(Read("<s><entry k=\"A\">first</entry><entry k=\"A\">second</entry></s>"),
                ElementsAre(Pair("A", "second")));
}

TEST(LanguageFileReader, TheEntriesBeforeAnErrorStay) {
    LanguageSheet sheet;
    const auto error = LanguageFileReader::ReadEntries(
        "<s><entry k=\"A\">a</entry><entry k=\"B\">b</entry><entry k=\"C\">c</s>", sheet);
    ASSERT_TRUE(error);
    // Column 64 is the s of the closing </s>, counted from one. Entry C never got its end tag, so
    // it is not stored.
    EXPECT_EQ(error->Describe(), "Start-end tags mismatch (line 1, column 64)");
    EXPECT_THAT(sheet, ElementsAre(Pair("A", "a"), Pair("B", "b")));
}
