/*
 * Writes values and records as JSON and compares the exact text, or reads it back and compares the
 * values. Exact text pins down member order, compactness and number format; the round trips prove
 * that nothing is lost on the way.
 */
#include "JsonSampleRecords.h"
#include "platform/json/Json.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

namespace {

using Platform::Json::Read;
using Platform::Json::Write;
using Testing::Household;
using Testing::Pet;

TEST(JsonWrite, RecordIsOneCompactObjectInDeclarationOrder) {
    Household house;
    house.pets = {Pet{"Mia", 3}};
    // Inserted as zone, color but written as color, zone: the map sorts its keys, so only record
    // fields follow declaration order.
    house.labels = {{"zone", "norte"}, {"color", "azul"}};
    EXPECT_EQ(Write(house),
              R"({"title":"home","open":true,"rooms":3,"population":-1,"doors":2,"area":12.5,)"
              R"("height":2.5,"pet":{"name":"Rex","legs":4},"motto":null,"pets":[{"name":"Mia","legs":3}],)"
              R"("numbers":null,"labels":{"color":"azul","zone":"norte"}})");
}

TEST(JsonWrite, EmptyCollectionsAreEmptyNotNull) {
    const Household house{.motto = std::nullopt, .pets = {}, .numbers = std::vector<int>{}, .labels = {}};
    const std::string json = Write(house);
    EXPECT_NE(json.find(R"("pets":[],"numbers":[],"labels":{})"), std::string::npos) << json;
}

struct NumberCase {
    double value;
    std::string json;
};

// GoogleTest finds this by argument lookup and names a case by its JSON text instead of dumping
// its bytes.
void PrintTo(const NumberCase& c, std::ostream* os) { *os << c.json; }

class JsonDoubleWriting : public testing::TestWithParam<NumberCase> {};

TEST_P(JsonDoubleWriting, UsesTheShortestTextThatReadsBack) {
    const NumberCase& c = GetParam();
    EXPECT_EQ(Write(c.value), c.json);
    const double back = *Read<double>(c.json);
    EXPECT_EQ(back, c.value);
    // 0.0 == -0.0 is true, so the comparison above would not notice a lost sign. That is why
    // negative zero is written "-0.0" and not "0".
    EXPECT_EQ(std::signbit(back), std::signbit(c.value));
}

INSTANTIATE_TEST_SUITE_P(Cases, JsonDoubleWriting,
                         testing::Values(NumberCase{0.0, "0"}, NumberCase{-0.0, "-0.0"}, NumberCase{0.1, "0.1"},
                                         NumberCase{-2.5, "-2.5"}, NumberCase{1e300, "1e+300"},
                                         NumberCase{5e-324, "5e-324"}, NumberCase{123456789012.0, "123456789012"},
                                         NumberCase{std::numeric_limits<double>::max(), "1.7976931348623157e+308"}));

TEST(JsonWrite, NumbersJsonCannotHoldAreNull) {
    EXPECT_EQ(Write(std::numeric_limits<double>::quiet_NaN()), "null");
    EXPECT_EQ(Write(-std::numeric_limits<double>::infinity()), "null");
    EXPECT_EQ(Write(std::numeric_limits<float>::infinity()), "null");
}

TEST(JsonWrite, FloatsReadBackExactly) {
    // 7.038531e-26f is the float whose shortest text reads, through a double, as its
    // neighbour.
    for (const float value : {0.1f, 1e-45f, 3.4028235e38f, 7.038531e-26f, -7.038531e-26f}) {
        // Compared without tolerance: landing on the neighbouring float is a failure.
        EXPECT_EQ(Read<float>(Write(value)), value) << Write(value);
    }
    // Widened to a double first, 0.1f would come out as 0.10000000149011612.
    EXPECT_EQ(Write(0.1f), "0.1");
}

TEST(JsonWrite, IntegersAtTheEndsOfTheirRange) {
    EXPECT_EQ(Write(std::numeric_limits<int>::min()), "-2147483648");
    EXPECT_EQ(Write(std::numeric_limits<std::int64_t>::min()), "-9223372036854775808");
    // This value does not fit a signed 64-bit integer, so it must not pass through one.
    EXPECT_EQ(Write(std::numeric_limits<std::uint64_t>::max()), "18446744073709551615");
}

TEST(JsonWrite, RecordWithTextInSeveralLanguagesRoundTrips) {
    Household house;
    // The title mixes quotes, backslashes and control characters, which need escapes, with UTF-8
    // of two to four bytes.
    house.title = "Casa \"Ñandú\" \\ Хата «Їжачок» 🦔\n\t\x01";
    house.open = false;
    house.rooms = std::numeric_limits<int>::max();
    house.population = std::numeric_limits<std::int64_t>::min();
    house.doors = std::numeric_limits<std::uint32_t>::max();
    house.area = 1.0 / 3.0;
    house.height = 1.0f / 3.0f;
    // The pet's default is a Pet, not empty. It must be written as null and read back as none, or
    // the default would return. The empty motto is the opposite case: "" must not turn into null.
    house.pet.reset();
    house.motto = "";
    house.pets = {Pet{"Gato", 4}, Pet{"Пташка", 2}};
    house.numbers = std::vector<int>{-1, 0, 1};
    house.labels = {{"", "empty key"}, {"ключ", "значення"}};
    const std::string json = Write(house);
    EXPECT_EQ(Read<Household>(json), house) << json;
}

}  // namespace
