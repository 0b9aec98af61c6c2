/*
 * Runs a UTF-8 validator over named byte sequences, well formed and malformed, several of them on
 * either side of a limit such as the surrogate range. The sequences are parameters of a single
 * test, so a new one needs only a new row.
 */
#include "platform/text/Utf8.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct Utf8Case {
    // Ends the test's name, so it must be unique and made of letters and digits.
    const char* name;
    std::string text;
    bool valid;
};

class Utf8Check : public testing::TestWithParam<Utf8Case> {};

// Each case alone and amid long ASCII runs, so that it is judged wherever a vectorised
// check happens to meet it.
TEST_P(Utf8Check, TakesWellFormedTextOnly) {
    const auto& [name, text, valid] = GetParam();
    EXPECT_EQ(Platform::IsValidUtf8(text), valid);
    // With 15, 31 or 63 bytes before it, the sequence starts on the last byte of a 16, 32 or 64
    // byte block and its further bytes fall in the next.
    for (const std::size_t before : {1u, 15u, 31u, 63u}) {
        const std::string padded = std::string(before, 'a') + text + std::string(70, 'z');
        EXPECT_EQ(Platform::IsValidUtf8(padded), valid) << before << " bytes before";
    }
}

// The string with the NUL gives its length, as a plain literal would end at that byte. In the case
// cut short before ASCII, x ends the hex escape because it is no hex digit; a letter such as a
// would be taken into it.
INSTANTIATE_TEST_SUITE_P(
    Sequences, Utf8Check,
    testing::Values(
        Utf8Case{"Empty", "", true}, Utf8Case{"AsciiWithNul", std::string("a\0b", 3), true},
        Utf8Case{"TwoBytesFirst", "\xC2\x80", true}, Utf8Case{"TwoBytesLast", "\xDF\xBF", true},
        Utf8Case{"ThreeBytesFirst", "\xE0\xA0\x80", true}, Utf8Case{"BeforeSurrogates", "\xED\x9F\xBF", true},
        Utf8Case{"AfterSurrogates", "\xEE\x80\x80", true}, Utf8Case{"FourBytesFirst", "\xF0\x90\x80\x80", true},
        Utf8Case{"LastCodePoint", "\xF4\x8F\xBF\xBF", true}, Utf8Case{"LoneContinuation", "\x80", false},
        Utf8Case{"OverlongTwoBytes", "\xC0\xAF", false}, Utf8Case{"OverlongC1", "\xC1\xBF", false},
        Utf8Case{"OverlongThreeBytes", "\xE0\x80\xAF", false}, Utf8Case{"OverlongFourBytes", "\xF0\x8F\xBF\xBF", false},
        Utf8Case{"Surrogate", "\xED\xA0\x80", false}, Utf8Case{"LastSurrogate", "\xED\xBF\xBF", false},
        Utf8Case{"BeyondLastCodePoint", "\xF4\x90\x80\x80", false}, Utf8Case{"LeadF5", "\xF5\x80\x80\x80", false},
        Utf8Case{"FiveByteLead", "\xF8\x88\x80\x80\x80", false}, Utf8Case{"ByteFF", "\xFF", false},
        Utf8Case{"CutShortAtTheEnd", "\xE2\x82", false}, Utf8Case{"CutShortBeforeAscii", "\xF0\x9F\x98x", false},
        Utf8Case{"TwoLeadsInARow", "\xC3\xC3\xA9", false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
