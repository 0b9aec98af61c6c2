/*
 * Tests the sheet as a container ordered by key: merging lists into it, finding entries, and
 * owning its texts. The reader is used once to fill a sheet from a document that is then
 * overwritten and destroyed.
 */
#include "localization/LanguageSheet.h"

#include "localization/LanguageFileReader.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

using namespace Kelvo::Framework::Localization;
using ::testing::ElementsAre;
using ::testing::Pair;

TEST(LanguageSheet, ASecondMergeKeepsEarlierKeysAndTakesTheLaterTexts) {
    LanguageSheet sheet;
    // Input may be unsorted and repeat a key; the last text wins, so B ends as b2. In the next
    // merge A goes from a to a3, while B is kept.
    sheet.Merge({{"B", "b"}, {"A", "a"}, {"B", "b2"}});
    sheet.Merge({{"C", "c"}, {"A", "a2"}, {"A", "a3"}});
    EXPECT_THAT(sheet, ElementsAre(Pair("A", "a3"), Pair("B", "b2"), Pair("C", "c")));
}

TEST(LanguageSheet, TextsOutliveTheDocumentTheyWereReadFrom) {
    LanguageSheet sheet;
    {
        std::string document =
            "<s><entry k=\"PLAIN\"> a text long enough to be on the heap </entry>"
            "<entry k=\"DECODED\">&amp;lt;b&amp;gt; decoded</entry></s>";
        ASSERT_FALSE(LanguageFileReader::ReadEntries(document, sheet));
        // Overwrites the characters in place, so a text still pointing into this buffer would read
        // as a run of x.
        document.assign(document.size(), 'x');
    }
    LanguageSheet moved = std::move(sheet);
    EXPECT_THAT(moved,
                ElementsAre(Pair("DECODED", "<b> decoded"), Pair("PLAIN", "a text long enough to be on the heap")));
}

TEST(LanguageSheet, FindsOnlyWholeKeys) {
    LanguageSheet sheet;
    EXPECT_EQ(sheet.find("A"), sheet.end());
    sheet.Merge({{"AB", "ab"}, {"", "none"}, {"B", "b"}});
    // The misses are a prefix of AB, an extension of it, another case, and a key that sorts after
    // the last entry.
    for (const char* missing : {"A", "ABC", "a", "C"}) EXPECT_FALSE(sheet.contains(missing)) << missing;
    EXPECT_EQ(sheet.find("")->second, "none");
    EXPECT_EQ(sheet.find("AB")->second, "ab");
    EXPECT_EQ(sheet.find("B")->second, "b");
    sheet.clear();
    EXPECT_FALSE(sheet.contains("B"));
}
