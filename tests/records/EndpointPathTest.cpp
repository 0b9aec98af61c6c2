/*
 * Checks that an endpoint's path template can be filled with a parameter and that the parameter
 * can be read back from a path.
 */
#include "records/Endpoints.h"

#include <gtest/gtest.h>

namespace {

using namespace Kelvo::Framework::Web;

TEST(EndpointPath, AParameterTakesThePlaceOfItsBraces) {
    EXPECT_EQ(Endpoints::APP_INFO.Path("42"), "/appinfo/42/summary");
    EXPECT_EQ(Endpoints::CATALOG_TERMS.Path(), "/catalog/terms");
}

TEST(EndpointPath, TheParameterIsReadBackOnlyFromAPathOfTheSameShape) {
    const struct {
        const char* requested;
        std::optional<std::string_view> parameter;
    } cases[] = {
        {"/appinfo/42/summary", "42"},         {"/appinfo//summary", ""},
        {"/appinfo/a/b/summary", "a/b"},       {"/appinfo/summary", std::nullopt},
        {"/appinfo/42", std::nullopt},         {"/appinfo/42/summary/", std::nullopt},
        {"/catalog/42/summary", std::nullopt}, {"", std::nullopt},
    };
    // "/appinfo//summary" has an empty parameter, which is not the same as none.
    // "/appinfo/summary" has none: its 16 characters cannot hold both "/appinfo/" (9) and
    // "/summary" (8).
    for (const auto& c : cases) EXPECT_EQ(Endpoints::APP_INFO.ParameterOf(c.requested), c.parameter) << c.requested;
    EXPECT_EQ(Endpoints::CATALOG_TERMS.ParameterOf("/catalog/terms"), std::nullopt);
}

}  // namespace
