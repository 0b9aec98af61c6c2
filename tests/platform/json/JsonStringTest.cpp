/*
 * Checks strings on their own, without a record around them. Well-formed text must give one exact
 * JSON spelling and read back unchanged; ill-formed UTF-8 is repaired while writing, so there only
 * the text read back is compared.
 */
#include "platform/json/Json.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Platform::Json::Read;
using Platform::Json::Write;

struct StringCase {
    std::string text;
    std::string json;
};

// Shows a failing case by its text, with control bytes escaped.
void PrintTo(const StringCase& c, std::ostream* os) { *os << testing::PrintToString(c.text); }

class JsonStringWriting : public testing::TestWithParam<StringCase> {};

TEST_P(JsonStringWriting, EscapesWhatJsonRequiresAndReadsBack) {
    const StringCase& c = GetParam();
    EXPECT_EQ(Write(c.text), c.json);
    EXPECT_EQ(Read<std::string>(c.json), c.text);
}

// Only what JSON demands is escaped, so the slash and byte 0x7f stay as they are. The explicit
// length 4 keeps the leading zero byte from ending the string. A quote at index 7 is the last byte
// of the first eight-byte step, one at index 8 the first byte of the second; in the longer text
// the escapes fall on indexes 16 and 32.
INSTANTIATE_TEST_SUITE_P(
    Cases, JsonStringWriting,
    testing::Values(StringCase{"", R"("")"}, StringCase{R"(say "hi")", R"("say \"hi\"")"},
                    StringCase{R"(C:\games\pim)", R"("C:\\games\\pim")"}, StringCase{"a/b", R"("a/b")"},
                    StringCase{"line\nnext\ttab\rret\bbs\fff", R"("line\nnext\ttab\rret\bbs\fff")"},
                    StringCase{std::string("\0\x01\x1f\x7f", 4), R"("\u0000\u0001\u001f)"
                                                                 "\x7f\""},
                    // Escapes on and around the eight-byte steps of the fast scan.
                    StringCase{"1234567\"", R"("1234567\"")"}, StringCase{"12345678\"", R"("12345678\"")"},
                    StringCase{"0123456789abcdef\\0123456789abcde\n", R"("0123456789abcdef\\0123456789abcde\n")"},
                    StringCase{"¿Qué tal, niño? ¡Olé!", "\"¿Qué tal, niño? ¡Olé!\""},
                    StringCase{"Привіт, ґанок і їжак", "\"Привіт, ґанок і їжак\""},
                    StringCase{"Хата \"з краю\"\n", R"("Хата \"з краю\"\n")"},
                    StringCase{"🎵 música 🐸\n", "\"🎵 música 🐸\\n\""}));

struct RepairCase {
    std::string bytes;
    std::string readBack;
};

void PrintTo(const RepairCase& c, std::ostream* os) { *os << testing::PrintToString(c.bytes); }

class JsonInvalidUtf8 : public testing::TestWithParam<RepairCase> {};

// Each maximal ill-formed subpart becomes one U+FFFD; what was well formed stays.
TEST_P(JsonInvalidUtf8, IsReplacedSoThatTheTextReadsBack) {
    const RepairCase& c = GetParam();
    EXPECT_EQ(Read<std::string>(Write(c.bytes)), c.readBack);
}

// E2 82 is a valid start cut short, so both bytes become one mark and the x survives. C0 can never
// start a character, so C0 AF gives two marks. ED A0 80 would be a surrogate and F4 90 80 80 lies
// beyond U+10FFFF; there each byte gets its own mark.
INSTANTIATE_TEST_SUITE_P(
    Cases, JsonInvalidUtf8,
    testing::Values(RepairCase{"\xff", "\uFFFD"}, RepairCase{"ok\xC3", "ok\uFFFD"}, RepairCase{"\xE2\x82x", "\uFFFDx"},
                    RepairCase{"\xF0\x9F\x8E", "\uFFFD"}, RepairCase{"\xC0\xAF", "\uFFFD\uFFFD"},
                    RepairCase{"\xE0\x80\x80", "\uFFFD\uFFFD\uFFFD"}, RepairCase{"\xED\xA0\x80", "\uFFFD\uFFFD\uFFFD"},
                    RepairCase{"\xF4\x90\x80\x80", "\uFFFD\uFFFD\uFFFD\uFFFD"}, RepairCase{"\x80niño", "\uFFFDniño"},
                    RepairCase{"ї\xff\"ї\n\x01", "ї\uFFFD\"ї\n\x01"}));

}  // namespace
