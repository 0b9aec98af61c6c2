/*
 * Reads JSON text into the sample records and checks both the values that come out and the errors
 * that bad text gives. Members are laid over a record that starts with its defaults, so a test
 * builds the expected record the same way and compares the two whole. Read throws a JsonError for
 * bad text and returns no value for empty text, while TryRead returns either the value or the
 * error. The tables of bad cases run through one shared test, which holds both functions to the
 * same path and message.
 */
#include "JsonSampleRecords.h"
#include "platform/json/Json.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace {

using Platform::Json::JsonError;
using Platform::Json::Read;
using Platform::Json::TryRead;
using Platform::Json::Write;
using Testing::Household;
using Testing::Pet;

// Empty text is the one input that gives nullopt; whitespace alone and a top-level null both
// throw.
TEST(JsonRead, EmptyTextIsNoRecord) { EXPECT_EQ(Read<Household>(""), std::nullopt); }

TEST(JsonRead, WhitespaceIsNotJson) { EXPECT_THROW((void)Read<Household>(" \n\t"), JsonError); }

TEST(JsonRead, EmptyObjectGivesTheDefaults) { EXPECT_EQ(Read<Household>("{}"), Household{}); }

// Skipping has to cope with nested values, as in "extra". The pet keeps its default name because
// only its legs are given.
TEST(JsonRead, MissingMembersKeepDefaultsAndUnknownOnesAreSkipped) {
    const auto house =
        Read<Household>(R"({"extra":{"deep":[1,{"x":null}]},"rooms":9,"pet":{"legs":3,"tail":true},"more":"x"})");
    Household expected;
    expected.rooms = 9;
    expected.pet = Pet{"Rex", 3};
    EXPECT_EQ(house, expected);
}

// The rule holds for record members and map keys alike: rooms ends as 2 and labels["a"] as "2".
TEST(JsonRead, MembersInAnyOrderAndTheLastOfARepeatedOneWins) {
    const auto house = Read<Household>(R"({"labels":{"a":"1","a":"2"},"rooms":1,"title":"t","rooms":2})");
    ASSERT_TRUE(house);
    EXPECT_EQ(house->rooms, 2);
    EXPECT_EQ(house->title, "t");
    EXPECT_EQ(house->labels, (std::map<std::string, std::string>{{"a", "2"}}));
}

// The pet is present by default, so null has to remove it, whereas title and rooms stay "home" and
// 3. A null inside the pets list still takes up a place, as a default Pet.
TEST(JsonRead, NullEmptiesAnOptionalAndLeavesOtherFieldsAtTheirDefault) {
    const auto house = Read<Household>(
        R"({"title":null,"rooms":null,"pet":null,"motto":null,"pets":[null,{"legs":2}],"numbers":null})");
    Household expected;
    expected.pet.reset();
    expected.pets = {Pet{}, Pet{"Rex", 2}};
    EXPECT_EQ(house, expected);
}

TEST(JsonRead, NullAtTheTopIsNoRecord) { EXPECT_THROW((void)Read<Household>("null"), JsonError); }

TEST(JsonTryRead, GivesTheValueOrTheErrorAndCallsTheEmptyTextAnError) {
    const auto house = TryRead<Household>(R"({"rooms":9})");
    ASSERT_TRUE(house);
    EXPECT_EQ(house->rooms, 9);

    // The result holds a value or an error with no third state, so empty text, which is no error
    // for Read, becomes one here.
    const auto empty = TryRead<Household>("");
    ASSERT_FALSE(empty);
    EXPECT_EQ(empty.error().path(), "");
    EXPECT_STREQ(empty.error().what(), "empty text");

    const auto null = TryRead<Household>("null");
    ASSERT_FALSE(null);
    EXPECT_STREQ(null.error().what(), "expected a value, found null");
}

struct BadCase {
    std::string json;
    std::string path;  // where the error points
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of BadCase.
// PrintToString escapes control bytes that would garble the test output.
void PrintTo(const BadCase& c, std::ostream* os) { *os << testing::PrintToString(c.json); }

class JsonReadRejects : public testing::TestWithParam<BadCase> {};

TEST_P(JsonReadRejects, WithAJsonErrorNamingTheMember) {
    const BadCase& c = GetParam();
    // Caught by hand instead of with EXPECT_THROW, since the error's path and message are checked
    // too.
    try {
        (void)Read<Household>(c.json);
        FAIL() << "read " << c.json;
    } catch (const JsonError& error) {
        EXPECT_EQ(error.path(), c.path) << error.what();
        // An error about the text as a whole has an empty path, and then there is no member for
        // the message to name.
        if (!c.path.empty()) {
            EXPECT_NE(std::string(error.what()).find(" at " + c.path), std::string::npos) << error.what();
        }
        // Both ways of reading must agree on the path and on the exact message.
        const auto tried = TryRead<Household>(c.json);
        ASSERT_FALSE(tried);
        EXPECT_EQ(tried.error().path(), c.path);
        EXPECT_STREQ(tried.error().what(), error.what());
    }
}

// Paths join members with dots and count list items from zero, so the second pet's legs are
// "pets[1].legs" and the map entry k is "labels.k". The last three are valid JSON, but their top
// value is no object, hence the empty path.
INSTANTIATE_TEST_SUITE_P(WrongTypes, JsonReadRejects,
                         testing::Values(BadCase{R"({"rooms":"3"})", "rooms"}, BadCase{R"({"title":3})", "title"},
                                         BadCase{R"({"open":1})", "open"}, BadCase{R"({"area":"big"})", "area"},
                                         BadCase{R"({"pet":[]})", "pet"}, BadCase{R"({"pets":{}})", "pets"},
                                         BadCase{R"({"labels":["a"]})", "labels"},
                                         BadCase{R"({"labels":{"k":1}})", "labels.k"},
                                         BadCase{R"({"pets":[{},{"legs":"4"}]})", "pets[1].legs"},
                                         BadCase{R"({"numbers":[1,true]})", "numbers[1]"}, BadCase{R"([])", ""},
                                         BadCase{R"("home")", ""}, BadCase{R"(7)", ""}));

// Most values sit one step outside the field: 2147483648 is one above the largest int, 4294967296
// one above the largest 32-bit unsigned. 1.5 fits the range but is not whole, and 1e39 is a fine
// double but exceeds a float's maximum of about 3.4e38.
INSTANTIATE_TEST_SUITE_P(
    OutOfRange, JsonReadRejects,
    testing::Values(BadCase{R"({"rooms":2147483648})", "rooms"}, BadCase{R"({"rooms":-2147483649})", "rooms"},
                    BadCase{R"({"rooms":1.5})", "rooms"}, BadCase{R"({"rooms":1e10})", "rooms"},
                    BadCase{R"({"doors":-1})", "doors"}, BadCase{R"({"doors":4294967296})", "doors"},
                    BadCase{R"({"population":9223372036854775808})", "population"},
                    BadCase{R"({"population":1e19})", "population"}, BadCase{R"({"height":1e39})", "height"},
                    // Beyond 64 bits the parser itself gives up.
                    BadCase{R"({"population":123456789012345678901234567890})", ""}));

// Broken syntax gives an empty path even when it lies inside a member's value. Among the cases are
// a leading zero, single quotes, a second value after the first, a raw line break inside a string
// and a byte that is not UTF-8.
INSTANTIATE_TEST_SUITE_P(NotJson, JsonReadRejects,
                         testing::Values(BadCase{"{", ""}, BadCase{R"({"rooms":})", ""}, BadCase{"home", ""},
                                         BadCase{"{} {}", ""}, BadCase{R"({'rooms':1})", ""},
                                         BadCase{R"({"rooms":01})", ""},
                                         BadCase{R"({"title":"a)"
                                                 "\n"
                                                 R"("})",
                                                 ""},
                                         BadCase{"{\"title\":\"\xff\"}", ""},
                                         BadCase{std::string("{\"title\":\"a\0\"}", 13), ""}));

TEST(JsonRead, IntegersAtTheEdgesOfTheirFieldAndWholeDoubles) {
    const auto house =
        Read<Household>(R"({"rooms":-2147483648,"doors":4294967295,"population":9223372036854775807,"area":7})");
    ASSERT_TRUE(house);
    EXPECT_EQ(house->rooms, -2147483648);
    EXPECT_EQ(house->doors, 4294967295u);
    EXPECT_EQ(house->population, 9223372036854775807);
    EXPECT_EQ(house->area, 7.0);
    // An integer field takes a number written with a fraction or exponent as long as its value is
    // whole: 2.0e3 is 2000.
    EXPECT_EQ(Read<Household>(R"({"rooms":2.0e3})")->rooms, 2000);
    EXPECT_EQ(Read<Household>(R"({"rooms":-0.0})")->rooms, 0);
}

TEST(JsonRead, EveryTruncationOfARecordIsAnError) {
    Household house;
    house.pets = {Pet{"Ñu", 4}};
    house.motto = "Хата \"з краю\"";
    house.numbers = std::vector<int>{1, 22, 333};
    const std::string json = Write(house);
    // Starts at 1 because length 0 is the empty text, which does not throw. The non-ASCII names
    // and escaped quotes make some cuts fall inside a character or an escape.
    for (std::size_t length = 1; length < json.size(); ++length) {
        EXPECT_THROW((void)Read<Household>(std::string_view(json).substr(0, length)), JsonError)
            << json.substr(0, length);
    }
}

TEST(JsonRead, UnknownMembersAreSkippedUpToTheParsersDepthLimit) {
    // A thousand levels are within the limit, ten thousand are not.
    const std::string nested = std::string(1000, '[') + std::string(1000, ']');
    EXPECT_EQ(Read<Household>(R"({"rooms":5,"deep":)" + nested + "}")->rooms, 5);

    const std::string tooDeep = std::string(10000, '[') + std::string(10000, ']');
    EXPECT_THROW((void)Read<Household>(R"({"deep":)" + tooDeep + "}"), JsonError);
    // These are never closed and so are malformed anyway; the point is that deep nesting ends in a
    // JsonError and does not exhaust the stack.
    EXPECT_THROW((void)Read<Household>(std::string(10000, '[')), JsonError);
    EXPECT_THROW((void)Read<Household>(std::string(100000, '{')), JsonError);
}

TEST(JsonRead, LongTextRoundTrips) {
    Household house;
    // 4 << 20 is 4194304 bytes of plain text, followed by a two-byte letter and a quote that needs
    // escaping.
    house.title.assign(4 << 20, 'a');
    house.title += "ї\"";
    house.pets.assign(20000, Pet{"Пес", 4});
    EXPECT_EQ(Read<Household>(Write(house)), house);
}

TEST(JsonRead, ThreadsReadAtTheSameTime) {
    std::vector<std::thread> threads;
    // One slot per thread, sized before any thread starts, so the threads need no lock and the
    // references stay valid.
    std::vector<int> mismatches(4, 0);
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([t, &mismatches] {
            Household house;
            house.rooms = t;
            // Each thread's title has its own length, 1000 to 1003, so data mixed up between
            // threads would show as a mismatch.
            house.title = std::string(1000 + static_cast<std::size_t>(t), 'x');
            const std::string json = Write(house);
            for (int i = 0; i < 200; ++i) {
                // Adds 1 when the record differs; a missing one counts as different too.
                mismatches[static_cast<std::size_t>(t)] += Read<Household>(json) != house;
            }
        });
    }
    // The counts may be read only after all the threads have been joined.
    for (auto& thread : threads) {
        thread.join();
    }
    EXPECT_EQ(mismatches, std::vector<int>(4, 0));
}

}  // namespace
