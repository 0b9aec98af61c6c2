/*
 * Pins the exact text that the form encoder produces, first for single strings and then for whole
 * lists of fields. The table feeds one string at a time through the escaping, and the last test
 * covers how escaped names and values are joined.
 */
#include "web/FormEncoder.h"

#include <gtest/gtest.h>

using Kelvo::Framework::Managers::FormEncoder;
using Kelvo::Framework::Managers::FormFields;

struct EscapeCase {
    // A view carries its own length, so a case can contain a zero byte that would end a C string.
    std::string_view text;
    std::string_view wire;
};

class FormEscape : public ::testing::TestWithParam<EscapeCase> {};

TEST_P(FormEscape, BytesGoOnTheWireAsTheServiceExpects) {
    EXPECT_EQ(FormEncoder::Escape(GetParam().text), GetParam().wire);
}

INSTANTIATE_TEST_SUITE_P(
    Bytes, FormEscape,
    ::testing::Values(
        // Every printable ASCII byte, from the space to the tilde.
        EscapeCase{" !\"#$%&'()*+,-./0123456789:;<=>?@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_`abcdefghijklmnopqrstuvwxyz{|}~",
                   "%20%21%22%23%24%25%26%27()*%2b%2c-.%2f0123456789%3a%3b%3c%3d%3e%3f%40ABCDEFGHIJKLMNOPQRSTUVWXYZ"
                   "%5b%5c%5d%5e_%60abcdefghijklmnopqrstuvwxyz%7b%7c%7d~"},
        EscapeCase{std::string_view("\0\x01\t\n\r\x1f\x7f", 7), "%00%01%09%0a%0d%1f%7f"},
        EscapeCase{"a b+ñ", "a%20b%2b%c3%b1"}, EscapeCase{"Їжак 😀", "%d0%87%d0%b6%d0%b0%d0%ba%20%f0%9f%98%80"},
        // Bytes are bytes: what is not UTF-8 goes as it is, escaped.
        EscapeCase{"\xff\xfe", "%ff%fe"}, EscapeCase{"", ""}));

TEST(FormEncode, PairsInTheOrderAddedWithNamesEscapedToo) {
    EXPECT_EQ(FormEncoder::Encode({}), "");
    EXPECT_EQ(FormEncoder::Encode({{"z", "1"}, {"a", "2"}}), "z=1&a=2");
    // The = and & inside a value are escaped, so the plain ones left in the result are separators.
    // An empty name or value keeps its =, as in "empty=" and "=v".
    EXPECT_EQ(FormEncoder::Encode({{"user name", "a=b&c"}, {"empty", ""}, {"", "v"}}),
              "user%20name=a%3db%26c&empty=&=v");
}
