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

// Long runs of one kind: the counts of many words add up without overflowing on the way.
TEST(Utf16ByteCount, CountsLongRunsOfOneKind) {
    struct Kind {
        std::string text;
        int units;
    };
    // Continuation bytes alone start no unit.
    const Kind kinds[] = {{"\u00e9", 1}, {"\u263a", 1}, {"\U0001F989", 2}, {"\x80", 0}};
    for (const auto& kind : kinds) {
        for (const std::size_t times : {std::size_t{2031}, std::size_t{20000}}) {
            std::string text;
            for (std::size_t i = 0; i < times; ++i) text += kind.text;
            EXPECT_EQ(Utf16ByteCount(text), static_cast<std::int64_t>(2 * times) * kind.units)
                << kind.text << " " << times << " times";
        }
    }
}
