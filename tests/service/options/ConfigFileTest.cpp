/*
 * Checks that the settings file yields its token only when that is a string of exactly 40
 * lowercase hex digits. Each test writes a file into a temporary directory of its own and reads it
 * back. Unlike the command line parser, Read reports trouble by throwing std::runtime_error.
 */
#include "service/options/ConfigFile.h"

#include "platform/storage/AtomicFileWriter.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace {

using Service::ConfigFile;

TEST(ConfigFileTest, ReadsTheToken) {
    Testing::TempDir dir;
    // The mode 0600 lets only the owner read or write the file, as it holds a secret.
    ASSERT_TRUE(Platform::AtomicFileWriter().Write(dir.path() / "service.json",
                                                   R"({"token": "0123456789abcdef0123456789abcdef01234567"})", 0600));
    EXPECT_EQ(ConfigFile::Read(dir.path() / "service.json").token, "0123456789abcdef0123456789abcdef01234567");
}

class ConfigFileRefusalTest : public testing::TestWithParam<const char*> {};

TEST_P(ConfigFileRefusalTest, RefusesATokenThatIsNotFortyLowercaseHexDigits) {
    Testing::TempDir dir;
    ASSERT_TRUE(Platform::AtomicFileWriter().Write(dir.path() / "service.json", GetParam(), 0600));
    EXPECT_THROW((void)ConfigFile::Read(dir.path() / "service.json"), std::runtime_error);
}

// In order: capital letters, 39 digits, 41 digits, a "g" among the digits, no token at all, a
// number in place of a string, and text that is not JSON. The two lengths sit directly on either
// side of 40.
INSTANTIATE_TEST_SUITE_P(Tokens, ConfigFileRefusalTest,
                         testing::Values(R"({"token": "0123456789ABCDEF0123456789abcdef01234567"})",
                                         R"({"token": "0123456789abcdef0123456789abcdef0123456"})",
                                         R"({"token": "0123456789abcdef0123456789abcdef012345678"})",
                                         R"({"token": "g123456789abcdef0123456789abcdef01234567"})", R"({})",
                                         R"({"token": 12})", "not json"));

TEST(ConfigFileTest, AMissingFileIsAnError) {
    Testing::TempDir dir;
    EXPECT_THROW((void)ConfigFile::Read(dir.path() / "absent.json"), std::runtime_error);
}

}  // namespace
