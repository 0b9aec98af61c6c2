#include "platform/text/Utf16Size.h"

#include <gtest/gtest.h>

#include <string>

using Platform::Utf16ByteCount;

// Every kind of sequence at every place in an eight-byte word, and words full of each:
// the count must be what decoding one code point after another gives.
TEST(Utf16ByteCount, CountsTwoBytesAUnitAndFourASurrogatePair) {
    struct Kind {
        std::string text;
        int units;
    };
    const Kind kinds[] = {{"a", 1}, {"\u00e9", 1}, {"\u263a", 1}, {"\U0001F989", 2}};
    for (const auto& kind : kinds) {
        for (int before = 0; before < 9; ++before) {
            for (int times = 1; times <= 9; ++times) {
                std::string text(static_cast<std::size_t>(before), 'x');
                for (int i = 0; i < times; ++i) text += kind.text;
                text += "yz";
                const std::int64_t expected = 2 * (before + times * kind.units + 2);
                EXPECT_EQ(Utf16ByteCount(text), expected)
                    << kind.text << " after " << before << ", " << times << " times";
            }
        }
    }
    EXPECT_EQ(Utf16ByteCount(""), 0);
}
