/*
 * Checks that dotted versions are ordered number by number and that the parser refuses malformed
 * text.
 */
#include "service/endpoints/VersionNumber.h"

#include <gtest/gtest.h>

namespace {

using Service::VersionNumber;

struct VersionCase {
    const char* candidate;
    const char* installed;
    bool newer;
};

class VersionNumberTest : public testing::TestWithParam<VersionCase> {};

TEST_P(VersionNumberTest, ComparesPartByPartAsNumbers) {
    const auto candidate = VersionNumber::Parse(GetParam().candidate);
    const auto installed = VersionNumber::Parse(GetParam().installed);
    ASSERT_TRUE(candidate && installed);
    EXPECT_EQ(candidate->IsNewerThan(*installed), GetParam().newer);
}

// As text "1.2.10" would sort before "1.2.9"; as numbers 10 beats 9. "1.0" is not newer than
// "1.0.0", since a missing part counts as zero.
INSTANTIATE_TEST_SUITE_P(Versions, VersionNumberTest,
                         testing::Values(VersionCase{"1.2.10", "1.2.9", true}, VersionCase{"1.2.9", "1.2.10", false},
                                         VersionCase{"1.0", "1.0.0", false}, VersionCase{"1.0.1", "1.0", true},
                                         VersionCase{"2", "1.99.99", true}, VersionCase{"1.0.0", "1.0.0", false}));

TEST(VersionNumberParseTest, RefusesWhatIsNotDottedNumbers) {
    // These texts have no digits at all, an empty part (middle, end or start), or a character that
    // is neither digit nor dot.
    for (const char* text : {"", "1..2", "1.2.", ".1", "v1.2", "1.-2", "1.2a", "1 .2"}) {
        EXPECT_FALSE(VersionNumber::Parse(text)) << text;
    }
}

}  // namespace
