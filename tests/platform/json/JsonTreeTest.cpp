/*
 * Parses JSON text into a generic value tree and checks that kinds, member order and repeated
 * names survive, and that malformed text yields an error.
 */
#include "platform/json/JsonValue.h"

#include <gtest/gtest.h>

namespace {

using Platform::Json::ReadTree;
using Platform::Json::Value;

TEST(JsonTree, KeepsEveryKindAndTheMembersInTheirOrder) {
    const auto tree = ReadTree(R"({"z":[1,2.5,-3e2],"a":{"t":true,"n":null},"s":"\u00e9","z":"again"})");
    ASSERT_TRUE(tree) << tree.error().what();
    const Value expected(Value::Object{
        {"z", Value::Array{1, 2.5, -300}},
        {"a", Value::Object{{"t", true}, {"n", nullptr}}},
        {"s", "\xc3\xa9"},
        {"z", "again"},
    });
    EXPECT_EQ(*tree, expected);
    // A member given twice is found as reading a record takes it: the last one.
    ASSERT_NE(tree->Find("z"), nullptr);
    EXPECT_EQ(*tree->Find("z"), Value("again"));
    EXPECT_EQ(tree->Find("missing"), nullptr);
    // Looking inside a value that is no object, here the string "again", gives null instead of
    // failing.
    EXPECT_EQ(tree->Find("z")->Find("anything"), nullptr);
}

TEST(JsonTree, TextThatIsNoJsonIsAnError) {
    // The last text is well formed except for the byte 0xff, which is not valid UTF-8.
    for (const char* text : {"", " ", "{\"a\":}", "[1,2", "\"\xff\""}) {
        const auto tree = ReadTree(text);
        EXPECT_FALSE(tree) << text;
    }
}

}  // namespace
