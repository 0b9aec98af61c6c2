/*
 * Runs the XML pull reader over tables of short documents. Well-formed ones are flattened into one
 * line of nodes and compared with the expected line; malformed ones must stop with a message that
 * contains a given phrase. Single tests then cover error positions, the lifetime of decoded text,
 * the scan over plain bytes and the views into the source. The reader works on the caller's
 * string, so each document here is held in something that outlives its reader.
 */
#include "platform/xml/XmlPullReader.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <type_traits>
#include <vector>

using namespace Platform::Xml;
using ::testing::HasSubstr;

namespace {

// Every node in one line: "<name =first attribute", "<name/" for an empty element,
// "</name", "T" and "W" with the decoded text and white space, "!" a comment, "?" an instruction.
std::string NodesOf(XmlPullReader& reader) {
    std::string out;
    // Read returns false both at the end of the document and on an error, so callers have to look
    // at reader.error() to tell which it was.
    while (reader.Read()) {
        // The bar goes between nodes only, so "<r>a</r>" gives "<r|Ta|</r" with none at the end.
        if (!out.empty()) out += '|';
        switch (reader.nodeType()) {
            case XmlNodeType::Element:
                out += "<" + std::string(reader.name());
                // A missing attribute adds nothing, while an empty value still adds " =", so the
                // two can be told apart.
                if (const auto value = reader.FirstAttributeValue()) out += " =" + std::string(*value);
                // An empty element gets no end node of its own; this slash is the only sign that
                // it is closed.
                if (reader.IsEmptyElement()) out += "/";
                break;
            case XmlNodeType::EndElement: out += "</" + std::string(reader.name()); break;
            case XmlNodeType::Text: out += "T" + std::string(reader.text()); break;
            case XmlNodeType::Whitespace: out += "W" + std::string(reader.text()); break;
            case XmlNodeType::Comment: out += "!"; break;
            case XmlNodeType::ProcessingInstruction: out += "?"; break;
            // No expected line contains "#", so a node of any other kind makes the comparison
            // fail.
            default: out += "#"; break;
        }
    }
    return out;
}

// Nested(2) gives "<d><d></d></d>".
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

// GoogleTest finds this function by the type of its argument and uses it to print a parameter. The
// short title keeps raw control bytes and very long documents out of the test output.
void PrintTo(const WellFormed& wellFormed, std::ostream* out) { *out << wellFormed.what; }

class WellFormedDocument : public ::testing::TestWithParam<WellFormed> {};

TEST_P(WellFormedDocument, IsReadNodeByNode) {
    XmlPullReader reader(GetParam().document);
    EXPECT_EQ(NodesOf(reader), GetParam().nodes) << GetParam().what;
    // The text after << is evaluated only when the check fails, so the error is dereferenced only
    // when there is one.
    EXPECT_FALSE(reader.error()) << GetParam().what << ": " << reader.error()->Describe();
    // Reading on after the end must keep returning false.
    EXPECT_FALSE(reader.Read()) << GetParam().what;
}

// CR LF and a lone CR read as one line feed in text and as one space in an attribute value, but a
// character written as a reference is kept as it is: "&#13;" stays a CR. Text, references and
// CDATA that touch form a single node, and a comment splits them into two. Such a run counts as
// white space only if all its decoded characters are, so a blank CDATA section does not turn it
// into text.
INSTANTIATE_TEST_SUITE_P(
    Documents, WellFormedDocument,
    ::testing::Values(
        WellFormed{"declaration", "<?xml version='1.0' encoding='UTF-8' standalone='yes'?>\n<r/>\n", "<r/"},
        WellFormed{"declaration spaced, any 1.x", "<?xml  version = \"1.1\"  encoding=\"utf-8\" ?><r/>", "<r/"},
        WellFormed{"byte order mark", "\xEF\xBB\xBF<?xml version='1.0'?><r/>", "<r/"},
        WellFormed{"first attribute as written, decoded",
                   "<r a=\"x &amp; &#x41;&#66;&lt;&gt;&apos;&quot;>\" b='\"'></r>", "<r =x & AB<>'\">|</r"},
        WellFormed{"attribute white space reads as spaces, references do not", "<r a='1\t2\n3\r\n4\r5&#10;6&#9;'/>",
                   "<r =1 2 3 4 5\n6\t/"},
        WellFormed{"an empty attribute value", "<r a=''/>", "<r =/"},
        WellFormed{"references and CDATA are one text", "<r>a&lt;<![CDATA[<&]]>&#x10FFFF;&#xE000;</r>",
                   "<r|Ta<<&\xF4\x8F\xBF\xBF\xEE\x80\x80|</r"},
        WellFormed{"line ends", "<r>a\r\nb\rc<![CDATA[\r\nd\r]]></r>", "<r|Ta\nb\nc\nd\n|</r"},
        WellFormed{"a reference to a CR is not a line end", "<r>a&#13;&#xD;b</r>", "<r|Ta\r\rb|</r"},
        WellFormed{"white space, also by reference or in CDATA", "<r> <e/>\n\t<e> <![CDATA[ \r\n]]>&#32;&#x9;</e></r>",
                   "<r|W |<e/|W\n\t|<e|W  \n \t|</e|</r"},
        WellFormed{"comments and instructions around the root",
                   "<!--c--><?pi data?>\n<r><!----><?q?></r><!-- d - e -->\n<?xml-stylesheet x?>",
                   "!|?|<r|!|?|</r|!|?"},
        WellFormed{"names by the rules, UTF-8 and colons",
                   "<\xC3\xA9:\xC3\xBC\xC2\xB7-.1 :a='1' _b='2'><:x/><a.b-c_d\xCC\x81/></\xC3\xA9:\xC3\xBC\xC2\xB7-.1>",
                   "<\xC3\xA9:\xC3\xBC\xC2\xB7-.1 =1|<:x/|<a.b-c_d\xCC\x81/|</\xC3\xA9:\xC3\xBC\xC2\xB7-.1"},
        WellFormed{"\">\" and \"]]\" alone in text", "<r>a>b]]c] ]</r>", "<r|Ta>b]]c] ]|</r"},
        WellFormed{"white space in tags", "<r\n a\t=\r\n'1' ></r  >", "<r =1|</r"},
        WellFormed{"a text around a comment is two runs", "<r>a<!--c-->b</r>", "<r|Ta|!|Tb|</r"},
        WellFormed{"nesting at the limit", Nested(static_cast<int>(XmlPullReader::MAX_DEPTH)),
                   [] {
                       // Built from the same constant as the document, so both follow when the
                       // limit changes.
                       std::string nodes;
                       for (std::size_t i = 0; i < XmlPullReader::MAX_DEPTH; ++i) nodes += "<d|";
                       for (std::size_t i = 0; i < XmlPullReader::MAX_DEPTH; ++i) nodes += "</d|";
                       // Drops the last bar, since NodesOf writes none after the final node.
                       nodes.pop_back();
                       return nodes;
                   }()}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

struct Malformed {
    std::string document;
    // Matched as a substring, so the rest of the wording may change without touching the tables.
    std::string error;  // a part of the message
};

// These cases have no title, so the document itself is printed.
void PrintTo(const Malformed& malformed, std::ostream* out) { *out << malformed.document; }

class MalformedDocument : public ::testing::TestWithParam<Malformed> {};

TEST_P(MalformedDocument, EndsInItsError) {
    // The parameter outlives the reader, which keeps views into it.
    XmlPullReader reader(GetParam().document);
    (void)NodesOf(reader);
    // An assertion, not an expectation, as the next line dereferences the error.
    ASSERT_TRUE(reader.error()) << GetParam().document;
    EXPECT_THAT(reader.error()->message, HasSubstr(GetParam().error)) << GetParam().document;
    // An error is final: the reader must not pick up again behind it.
    EXPECT_FALSE(reader.Read());
}

std::string ManyAttributesOneTwice() {
    std::string document = "<r";
    // Forty different names come first, so the repeat is found among many attributes and far from
    // its first use; the message must still name a17.
    for (int i = 0; i < 40; ++i) document += " a" + std::to_string(i) + "='v'";
    return document + " a17='again'/>";
}

INSTANTIATE_TEST_SUITE_P(
    Structure, MalformedDocument,
    ::testing::Values(
        Malformed{"", "no root element"}, Malformed{" \n<!--c-->", "no root element"},
        Malformed{"text", "text before the root element"}, Malformed{"<r/>x", "text after the root element"},
        Malformed{"<r/><r/>", "one root element only"}, Malformed{"<r>", "the document ends inside <r>"},
        Malformed{"<r>\n<e>", "the document ends inside <e>"},
        Malformed{"<r>\n</s>", "Opening and ending tag mismatch: r line 1 and s"},
        Malformed{"</r>", "an end tag without its start tag"}, Malformed{"<r/></r>", "an end tag without"},
        Malformed{"<", "the document ends inside markup"}, Malformed{"<r", "ends inside the start tag of <r>"},
        Malformed{"<r a='x", "ends inside an attribute value"}, Malformed{"<r/ >", "\">\" is expected after \"/\""},
        Malformed{"<r></r", "\">\" is expected to end the end tag </r>"},
        Malformed{"<1r/>", "an element name is expected after \"<\""},
        Malformed{"<r></ r>", "an element name is expected after \"</\""},
        Malformed{"<!foo><r/>", "other than a comment or a CDATA section"},
        Malformed{"<![CDATA[x]]><r/>", "a CDATA section outside the root element"},
        Malformed{"<!DOCTYPE r><r/>", "a document type declaration is not allowed here"},
        Malformed{"<r><!DOCTYPE r></r>", "a document type declaration is not allowed here"},
        Malformed{Nested(static_cast<int>(XmlPullReader::MAX_DEPTH) + 1), "elements nest deeper than 256"}));

// A value ends only at the kind of quote that opened it: in "<r a='1\"/>" the double quote is part
// of the value, which then runs to the end of the document. Entities and characters obey the same
// rules in values as in text.
INSTANTIATE_TEST_SUITE_P(Attributes, MalformedDocument,
                         ::testing::Values(Malformed{"<r a='1' a='2'/>", "the attribute a is given twice"},
                                           Malformed{ManyAttributesOneTwice(), "the attribute a17 is given twice"},
                                           Malformed{"<r a=1/>", "a quoted attribute value is expected"},
                                           Malformed{"<r a='1\"/>", "ends inside an attribute value"},
                                           Malformed{"<r a='1'b='2'/>", "white space is expected before an attribute"},
                                           Malformed{"<r a/>", "\"=\" is expected after the attribute a"},
                                           Malformed{"<r ='1'/>", "an attribute name is expected"},
                                           Malformed{"<r a='<'/>", "\"<\" is not allowed in an attribute value"},
                                           Malformed{"<r a='&'/>", "\"&\" starts a reference"},
                                           Malformed{"<r a='&x;'/>", "undefined entity &x;"},
                                           Malformed{"<r a='\x01'/>", "character U+0001 is not allowed"}));

// The numbers sit on the edges of what is allowed: D800 and DFFF are the first and last
// surrogates, and 110000 is one past 10FFFF, which the well-formed table accepts. The long row of
// nines does not fit in 64 bits and must be refused, not wrapped round to some valid character.
// Only a small x introduces hexadecimal digits.
INSTANTIATE_TEST_SUITE_P(
    References, MalformedDocument,
    ::testing::Values(Malformed{"<r>&nope;</r>", "undefined entity &nope;"},
                      Malformed{"<r>&amp</r>", "starts a reference"}, Malformed{"<r>& amp;</r>", "starts a reference"},
                      Malformed{"<r>&#0;</r>", "a reference to a character XML does not allow"},
                      Malformed{"<r>&#1;</r>", "does not allow"}, Malformed{"<r>&#xD800;</r>", "does not allow"},
                      Malformed{"<r>&#xDFFF;</r>", "does not allow"}, Malformed{"<r>&#xFFFE;</r>", "does not allow"},
                      Malformed{"<r>&#x110000;</r>", "does not allow"},
                      Malformed{"<r>&#99999999999999999999999;</r>", "does not allow"},
                      Malformed{"<r>&#X41;</r>", "a character reference is written"},
                      Malformed{"<r>&#;</r>", "a character reference is written"},
                      Malformed{"<r>&#x;</r>", "a character reference is written"},
                      Malformed{"<r>&#12a;</r>", "a character reference is written"},
                      Malformed{"<r>&#x41</r>", "a character reference is written"}));

// The document with U+0000 needs its length of 8 given, because a string built from a bare literal
// would stop at the zero byte. The UTF-8 cases include overlong forms (C0 AF and E0 80 AF), a
// surrogate (ED A0 80), a value past U+10FFFF (F4 90 80 80), a lone continuation byte and a
// sequence cut short. In the last case the valid C3 A9 belongs to the element name and FF ends it,
// hence the complaint about white space.
INSTANTIATE_TEST_SUITE_P(
    Characters, MalformedDocument,
    ::testing::Values(Malformed{"<r>]]></r>", "\"]]>\" is not allowed in text"},
                      Malformed{"<r>\x01</r>", "character U+0001 is not allowed"},
                      Malformed{std::string("<r>\0</r>", 8), "character U+0000 is not allowed"},
                      Malformed{"<r>\xEF\xBF\xBF</r>", "character U+FFFF is not allowed"},
                      Malformed{"<r>\xC0\xAF</r>", "invalid UTF-8"}, Malformed{"<r>\xE0\x80\xAF</r>", "invalid UTF-8"},
                      Malformed{"<r>\xED\xA0\x80</r>", "invalid UTF-8"},
                      Malformed{"<r>\xF4\x90\x80\x80</r>", "invalid UTF-8"}, Malformed{"<r>\x80</r>", "invalid UTF-8"},
                      Malformed{"<r>\xE2\x82</r>", "invalid UTF-8"}, Malformed{"<r>\xFF</r>", "invalid UTF-8"},
                      Malformed{"<r a='\xC3'/>", "invalid UTF-8"}, Malformed{"<r><!--\xC3--></r>", "invalid UTF-8"},
                      Malformed{"<r><![CDATA[\xC0\xAF]]></r>", "invalid UTF-8"},
                      Malformed{"<r a='\xE0\x80\xAF'/>", "invalid UTF-8"},
                      Malformed{"<?pi \xF8\x88?><r/>", "invalid UTF-8"},
                      Malformed{"<r><![CDATA[\x02]]></r>", "character U+0002 is not allowed"},
                      Malformed{"<r\xC3\xA9\xFF/>", "white space is expected before an attribute"}));

INSTANTIATE_TEST_SUITE_P(
    CommentsAndInstructions, MalformedDocument,
    ::testing::Values(Malformed{"<r><!-- a -- b --></r>", "\"--\" is not allowed inside a comment"},
                      Malformed{"<r><!-- a ---></r>", "\"--\" is not allowed inside a comment"},
                      Malformed{"<r><!--></r>", "ends inside a comment"},
                      Malformed{"<r><!-- a </r>", "ends inside a comment"},
                      Malformed{"<r><![CDATA[x</r>", "ends inside a CDATA section"},
                      Malformed{"<r><?pi x</r>", "ends inside a processing instruction"},
                      Malformed{"<?\?><r/>", "a processing instruction needs a target name"},
                      Malformed{"<?pi!?><r/>", "white space is expected after the target"},
                      Malformed{"<?XmL x?><r/>", "the target name XmL is reserved"},
                      Malformed{"<r/><?xml version='1.0'?>", "the XML declaration stands only at the start"},
                      Malformed{" <?xml version='1.0'?><r/>", "the XML declaration stands only at the start"}));

// The parts have a fixed order: version, encoding, standalone. Whatever does not fit where it
// stands, be it a missing space or a part out of turn, is reported as a missing "?>". The version
// needs a digit after "1.", so "1." fails while "1.1" passes above.
INSTANTIATE_TEST_SUITE_P(
    Declaration, MalformedDocument,
    ::testing::Values(Malformed{"<?xml encoding='UTF-8'?><r/>", "must give its version"},
                      Malformed{"<?xml version='2.0'?><r/>", "the XML version must be 1.0"},
                      Malformed{"<?xml version='1.'?><r/>", "the XML version must be 1.0"},
                      Malformed{"<?xml version='1.0' encoding='latin1'?><r/>", "only UTF-8 documents are read"},
                      Malformed{"<?xml version='1.0' encoding='UTF-16'?><r/>", "only UTF-8 documents are read"},
                      Malformed{"<?xml version='1.0' standalone='maybe'?><r/>", "standalone must be"},
                      Malformed{"<?xml version='1.0'encoding='UTF-8'?><r/>", "must end in \"?>\""},
                      Malformed{"<?xml version='1.0' standalone='no' encoding='UTF-8'?><r/>", "must end in \"?>\""},
                      Malformed{"<?xml version='1.0", "ends inside the XML declaration"},
                      Malformed{"<?xml version='1.0'", "must end in \"?>\""},
                      Malformed{"<?xml version='1.0'?><?xml version='1.0'?><r/>", "stands only at the start"}));

// Lines counted with every kind of line end, columns in characters.
TEST(XmlPullReader, AnErrorSaysItsLineAndColumn) {
    struct Case {
        std::string document;
        int line;
        int column;
    };
    for (const auto& [document, line, column] :
         {Case{"<r>\n  <e>\xC3\xA9\x01</e></r>", 2, 7}, Case{"<r>\r\n\r<e>&bad;</e></r>", 3, 4},
          Case{"<r a='1'\n   a='2'/>", 2, 4}, Case{"<r>", 1, 4}}) {
        XmlPullReader reader(document);
        (void)NodesOf(reader);
        ASSERT_TRUE(reader.error()) << document;
        EXPECT_EQ(reader.error()->line, line) << document;
        EXPECT_EQ(reader.error()->column, column) << document;
    }
}

// Decoded texts live apart from the document; they must stay where they are while the
// reader goes on and decodes more.
TEST(XmlPullReader, DecodedTextsLiveAsLongAsTheReader) {
    std::string document = "<r>";
    // Each key and each text holds a reference, so neither can be a plain view into the document.
    // The comment also splits the text in two, which must come back joined: entry 7 reads "t<7u".
    for (int i = 0; i < 300; ++i)
        document += "<e k='k&amp;" + std::to_string(i) + "'>t&lt;" + std::to_string(i) + "<!--c-->u</e>";
    // One text far longer than the others: 3000 plain letters and 3000 references decode to 6000
    // characters in one piece.
    document += "<e k='long'>" + std::string(3000, 'x');
    for (int i = 0; i < 3000; ++i) document += "&amp;";
    document += "</e></r>";
    XmlPullReader reader(document);
    // Views on purpose: copying into strings here would hide decoded text that had moved or been
    // overwritten.
    std::vector<std::pair<std::string_view, std::string_view>> entries;
    while (reader.Read()) {
        if (reader.nodeType() != XmlNodeType::Element || reader.name() != "e") continue;
        // Has to come before ReadElementText, which takes the reader on past this element's
        // content.
        const auto key = reader.FirstAttributeValue();
        const auto text = reader.ReadElementText();
        ASSERT_TRUE(key && text);
        entries.emplace_back(*key, *text);
    }
    // The loop also ends on an error, so this is checked before the entries are counted.
    ASSERT_FALSE(reader.error()) << reader.error()->Describe();
    // The 300 short elements and the long one; an assertion, since the loop below indexes the
    // list.
    ASSERT_EQ(entries.size(), 301u);
    for (int i = 0; i < 300; ++i) {
        EXPECT_EQ(entries[i].first, "k&" + std::to_string(i));
        EXPECT_EQ(entries[i].second, "t<" + std::to_string(i) + "u");
    }
    EXPECT_EQ(entries.back().second, std::string(3000, 'x') + std::string(3000, '&'));
}

// Plain runs are scanned eight bytes a step: whatever ends one must be seen at every place
// of a step, and after it the scan goes on.
TEST(XmlPullReader, WhatEndsAPlainRunIsSeenAtEveryPlaceOfAStep) {
    struct Case {
        std::string written;  // after the plain bytes, in the text or in an attribute value
        // For refused input this is a part of the message instead of a value.
        std::string read;     // the text or value read, or the error message's start
        bool refused;
    };
    // The comment reads as nothing: the plain bytes on either side of it must join up.
    const std::vector<Case> texts = {{"&amp;", "&", false},
                                     {"\r\n", "\n", false},
                                     {"\xC3\xA9", "\xC3\xA9", false},
                                     {"<!--c-->", "", false},
                                     {"]]>", "\"]]>\" is not allowed", true},
                                     {"\x01", "character U+0001", true},
                                     {"\xC3", "invalid UTF-8", true}};
    // The double quote is ordinary here because the values are written in single quotes, and a tab
    // reads as a space.
    const std::vector<Case> values = {{"&amp;", "&", false},
                                      {"\t", " ", false},
                                      {"\"", "\"", false},
                                      {"\xC3\xA9", "\xC3\xA9", false},
                                      {"<", "\"<\" is not", true},
                                      {"\x01", "character U+0001", true},
                                      {"\xED\xA0\x80", "invalid UTF-8", true}};
    // Lengths 0 to 16 put the special bytes at each of the eight places of a step, both in the
    // first step and after a full one.
    for (std::size_t before = 0; before < 17; ++before) {
        const std::string plain(before, 'p');
        // Nine bytes are more than one step, so the scan has to start again properly after the
        // special bytes.
        const std::string after(9, 'q');
        for (const auto& [written, read, refused] : texts) {
            const std::string document = "<r>" + plain + written + after + "</r>";
            XmlPullReader reader(document);
            ASSERT_TRUE(reader.Read());
            const auto text = reader.ReadElementText();
            if (refused) {
                ASSERT_TRUE(reader.error()) << before << " " << written;
                EXPECT_THAT(reader.error()->message, HasSubstr(read)) << before << " " << written;
                // The start tag fills columns 1 to 3, so after 8 plain bytes the error is at
                // column 12.
                EXPECT_EQ(reader.error()->column, static_cast<int>(4 + before)) << before << " " << written;
            } else {
                ASSERT_TRUE(text) << before << " " << written << ": " << reader.error()->Describe();
                EXPECT_EQ(*text, plain + read + after) << before << " " << written;
            }
        }
        for (const auto& [written, read, refused] : values) {
            const std::string document = "<r a='" + plain + written + after + "'/>";
            XmlPullReader reader(document);
            if (refused) {
                // The value is part of the start tag, so the first Read already fails; with the
                // texts above, that Read succeeds and the error comes later.
                EXPECT_FALSE(reader.Read()) << before << " " << written;
                ASSERT_TRUE(reader.error()) << before << " " << written;
                EXPECT_THAT(reader.error()->message, HasSubstr(read)) << before << " " << written;
            } else {
                ASSERT_TRUE(reader.Read()) << before << " " << written << ": " << reader.error()->Describe();
                EXPECT_EQ(reader.FirstAttributeValue(), plain + read + after) << before << " " << written;
            }
        }
        // White space is told from text wherever the first other byte stands.
        const std::string blanks = "<r>" + std::string(before, ' ') + "\t\n" + std::string(before, ' ') + "</r>";
        XmlPullReader spaces(blanks);
        // The first Read gives the root element, the second the run inside it.
        ASSERT_TRUE(spaces.Read() && spaces.Read());
        EXPECT_EQ(spaces.nodeType(), XmlNodeType::Whitespace) << before;
        // The ampersand is written as a full reference below, since a bare one would be an error.
        // A CR has to be turned into a line feed but is still white space, so only the other two
        // make the run text.
        for (const char other : {'x', '\r', '&'}) {
            const std::string document = "<r>" + std::string(before, ' ') +
                                         (other == '&' ? std::string("&amp;") : std::string(1, other)) +
                                         std::string(9, ' ') + "</r>";
            XmlPullReader reader(document);
            ASSERT_TRUE(reader.Read() && reader.Read());
            EXPECT_EQ(reader.nodeType(), other == '\r' ? XmlNodeType::Whitespace : XmlNodeType::Text)
                << before << " " << other;
        }
    }
}

TEST(XmlPullReader, AnElementTextWrittenPlainIsAViewIntoTheDocument) {
    const std::string document = "<r><e>plain text</e></r>";
    XmlPullReader reader(document);
    ASSERT_TRUE(reader.Read() && reader.Read());
    const auto text = reader.ReadElementText();
    ASSERT_TRUE(text);
    EXPECT_EQ(*text, "plain text");
    // "<r><e>" is six characters long. Comparing addresses, not contents, proves that nothing was
    // copied.
    EXPECT_EQ(text->data(), document.data() + 6);
}

// The reader keeps views into the document: a temporary one is refused when compiled.
static_assert(!std::is_constructible_v<XmlPullReader, std::string&&>);
// A named string is accepted; it is up to the caller to keep it alive and unchanged while the
// reader or its views are in use.
static_assert(std::is_constructible_v<XmlPullReader, const std::string&>);
// This lets string literals in, and they last for the whole program.
static_assert(std::is_constructible_v<XmlPullReader, const char*>);

}  // namespace
