#include "localization/LanguageSheet.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace Kelvo::Framework::Localization;
using ::testing::ElementsAre;
using ::testing::Pair;

TEST(LanguageSheet, ASecondMergeKeepsTheFirstsKeysAndReplacesItsOwn) {
    LanguageSheet sheet;
    sheet.Merge({{"B", "b"}, {"A", "a"}, {"B", "b2"}});
    sheet.Merge({{"C", "c"}, {"A", "a2"}, {"A", "a3"}});
    EXPECT_THAT(sheet, ElementsAre(Pair("A", "a3"), Pair("B", "b2"), Pair("C", "c")));
}

TEST(LanguageSheet, FindsOnlyWholeKeys) {
    LanguageSheet sheet;
    EXPECT_EQ(sheet.find("A"), sheet.end());
    sheet.Merge({{"AB", "ab"}, {"", "none"}, {"B", "b"}});
    for (const char* missing : {"A", "ABC", "a", "C"}) EXPECT_FALSE(sheet.contains(missing)) << missing;
    EXPECT_EQ(sheet.find("")->second, "none");
    EXPECT_EQ(sheet.find("AB")->second, "ab");
    EXPECT_EQ(sheet.find("B")->second, "b");
    sheet.clear();
    EXPECT_FALSE(sheet.contains("B"));
}
