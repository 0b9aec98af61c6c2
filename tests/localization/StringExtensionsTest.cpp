/*
 * Checks that UnescapeXML decodes in a single pass, so "&amp;lt;" becomes "&lt;" and not "<", and
 * that a bare ampersand, an unknown name or an unterminated "&amp" stays as written.
 */
#include "localization/StringExtensions.h"

#include <gtest/gtest.h>

using Kelvo::Framework::Localization::StringExtensions;

TEST(StringExtensions, UnescapeXMLDecodesEachReferenceOnce) {
    const std::pair<std::string, std::string> cases[] = {
        {"", ""},
        {"plain text & more; &unknown;", "plain text & more; &unknown;"},
        {"&lt;b&gt;bold&lt;/b&gt;", "<b>bold</b>"},
        {"&apos;quoted&quot;", "'quoted\""},
        {"&amp;lt;", "&lt;"},
        {"&amp;amp;", "&amp;"},
        {"&lt;&lt;&amp;&amp;", "<<&&"},
        {"&amp", "&amp"},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(StringExtensions::UnescapeXML(in), out) << in;
}
