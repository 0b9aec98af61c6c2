#include "core/KelvoSerialization.h"
#include "harness/AppClientFixture.h"
#include "records/Endpoints.h"
#include "web/PimComunications.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <type_traits>

namespace {

using Kelvo::Framework::Managers::PimComunications;
using Kelvo::Framework::Utils::KelvoSerialization;
using namespace Kelvo::Framework::Web;

// The hundred of the result codes that answer each reply's action: a reply of another
// action's code came from the wrong handler. None for a reply the walk does not know.
template <class Reply>
constexpr int ACTION_CODES = 0;
template <>
constexpr int ACTION_CODES<UserLoginData> = 200;
template <>
constexpr int ACTION_CODES<UserRegistrationData> = 300;
template <>
constexpr int ACTION_CODES<TermsData> = 400;
template <>
constexpr int ACTION_CODES<PrivacyData> = 400;
template <>
constexpr int ACTION_CODES<SecurityCuestionData> = 400;
template <>
constexpr int ACTION_CODES<GameVersionUpdateData> = 500;
template <>
constexpr int ACTION_CODES<TrophiesData> = 600;
template <>
constexpr int ACTION_CODES<RecommendationsOnlineData> = 700;
template <>
constexpr int ACTION_CODES<RecoverProcessBeginData> = 800;
template <>
constexpr int ACTION_CODES<RecoverProcessEndData> = 800;
template <>
constexpr int ACTION_CODES<PasswordResetData> = 900;
template <>
constexpr int ACTION_CODES<ReportSessionsResultData> = 1000;
template <>
constexpr int ACTION_CODES<GameData> = 1100;

// A value for every field and the parameter: whatever the service makes of it, it must
// answer with a code of the action.
constexpr const char* VALUE = "1";

// The request the app's client makes of `endpoint`, through the app's own operations' door.
template <class Endpoint>
Platform::Http::WebRequest Send(const Endpoint& endpoint) {
    if constexpr (Endpoint::METHOD == HttpMethod::Post) {
        return std::apply(
            [&](const auto&... field) { return PimComunications::POST(endpoint, ((void)field, VALUE)...); },
            endpoint.fields);
    } else if (endpoint.HasParameter()) {
        return PimComunications::GET(endpoint, VALUE);
    } else {
        return PimComunications::GET(endpoint);
    }
}

using EndpointTableTest = Testing::AppClientFixture;

TEST_F(EndpointTableTest, EveryEndpointAnswersTheAppsClientWithARecordOfItsReply) {
    Endpoints::ForEach([&](const auto& endpoint) {
        using Reply = typename std::decay_t<decltype(endpoint)>::ReplyRecord;
        SCOPED_TRACE(std::string(endpoint.path));
        const std::string body = Finish(Send(endpoint));
        const auto reply = KelvoSerialization::TryFromJson<Reply>(body);
        ASSERT_TRUE(reply) << reply.error().what() << ": " << body;
        if constexpr (requires { reply->s; }) {
            EXPECT_NE(ACTION_CODES<Reply>, 0) << "the walk knows no codes of this reply";
            EXPECT_EQ(reply->s / 100 * 100, ACTION_CODES<Reply>) << body;
        } else {
            EXPECT_EQ(reply->id, VALUE) << body;
        }
    });
}

}  // namespace
