#pragma once

#include "records/CatalogRecords.h"
#include "records/EngagementRecords.h"
#include "records/PlayerRecords.h"
#include "records/RecoveryRecords.h"
#include "records/SessionRecords.h"

#include <array>
#include <cassert>
#include <cstddef>
#include <string>
#include <string_view>
#include <tuple>

namespace Kelvo::Framework::Web {

enum class HttpMethod { Get, Post };

// One request of the service, as the app sends it and the service routes it: the method,
// the path under API_BASE, the form's field names in the order they go on the wire, and
// the record the reply reads as. A path may hold one parameter in braces
// ("/appinfo/{id}/summary"), filled in per request.
template <HttpMethod Method, class Reply, std::size_t FieldCount>
struct Endpoint {
    using ReplyRecord = Reply;
    static constexpr HttpMethod METHOD = Method;

    std::string_view path;
    std::array<std::string_view, FieldCount> fields{};

    [[nodiscard]] constexpr bool HasParameter() const { return path.find('{') != std::string_view::npos; }
    // The path before its parameter (the whole path without one), and the rest after it.
    [[nodiscard]] constexpr std::string_view Head() const { return path.substr(0, path.find('{')); }
    [[nodiscard]] constexpr std::string_view Tail() const {
        return HasParameter() ? path.substr(path.find('}') + 1) : std::string_view();
    }

    [[nodiscard]] std::string Path() const {
        assert(!HasParameter());
        return std::string(path);
    }
    [[nodiscard]] std::string Path(std::string_view parameter) const {
        assert(HasParameter());
        return std::string(Head()).append(parameter).append(Tail());
    }
};

template <class Reply, std::size_t FieldCount>
using PostEndpoint = Endpoint<HttpMethod::Post, Reply, FieldCount>;
template <class Reply>
using GetEndpoint = Endpoint<HttpMethod::Get, Reply, 0>;

namespace Endpoints {

// Every path below lies under it.
inline constexpr std::string_view API_BASE = "/wsmobile/v1";

inline constexpr PostEndpoint<UserLoginData, 2> USER_SESSION{"/user/session", {"us", "ps"}};
inline constexpr PostEndpoint<UserRegistrationData, 7> USER_REGISTER{"/user/register",
                                                                     {"us", "psa", "psb", "qs", "aw", "ed", "pp"}};
inline constexpr PostEndpoint<RecoverProcessBeginData, 1> RECOVER_BEGIN{"/user/recover/begin", {"us"}};
// The two ends of a recovery share a path; "tq" says which method's fields follow.
inline constexpr PostEndpoint<RecoverProcessEndData, 4> RECOVER_END_METHOD_1{"/user/recover/end",
                                                                             {"us", "tq", "qs", "aw"}};
inline constexpr PostEndpoint<RecoverProcessEndData, 5> RECOVER_END_METHOD_2{"/user/recover/end",
                                                                             {"us", "tq", "a1", "a2", "a3"}};
inline constexpr PostEndpoint<PasswordResetData, 3> USER_RESET{"/user/reset", {"pi", "psa", "psb"}};

inline constexpr GetEndpoint<TermsData> CATALOG_TERMS{"/catalog/terms"};
inline constexpr GetEndpoint<PrivacyData> CATALOG_PRIVACY{"/catalog/privacy"};
inline constexpr GetEndpoint<SecurityCuestionData> CATALOG_QUESTION{"/catalog/question"};
inline constexpr GetEndpoint<AppData> APP_INFO{"/appinfo/{id}/summary"};

inline constexpr PostEndpoint<GameVersionUpdateData, 3> VALIDATE_VERSION{"/game/validate_version",
                                                                         {"so", "game_id", "version"}};
inline constexpr PostEndpoint<TrophiesData, 2> TROPHIES{"/game/trophies", {"game_id", "player_id"}};
inline constexpr PostEndpoint<RecommendationsOnlineData, 2> RECOMMENDATIONS{"/game/recomendations", {"so", "game_id"}};
inline constexpr PostEndpoint<ReportSessionsResultData, 1> REPORT_SESSIONS{"/game/reportsessions", {"game_sessions"}};
inline constexpr PostEndpoint<GameData, 2> LOAD_GAME{"/game/loadgame", {"player_id", "game_id"}};

// Every endpoint, for what serves or checks them all.
inline constexpr auto ALL = std::tie(USER_SESSION, USER_REGISTER, RECOVER_BEGIN, RECOVER_END_METHOD_1,
                                     RECOVER_END_METHOD_2, USER_RESET, CATALOG_TERMS, CATALOG_PRIVACY, CATALOG_QUESTION,
                                     APP_INFO, VALIDATE_VERSION, TROPHIES, RECOMMENDATIONS, REPORT_SESSIONS, LOAD_GAME);

// Calls `visit` with each endpoint in turn.
template <class Visit>
constexpr void ForEach(Visit&& visit) {
    std::apply([&](const auto&... endpoint) { (visit(endpoint), ...); }, ALL);
}

static_assert(RECOVER_END_METHOD_1.path == RECOVER_END_METHOD_2.path &&
                  RECOVER_END_METHOD_1.fields[0] == RECOVER_END_METHOD_2.fields[0] &&
                  RECOVER_END_METHOD_1.fields[1] == RECOVER_END_METHOD_2.fields[1],
              "both ends of a recovery begin alike, so that the service can tell them apart");

}  // namespace Endpoints

}  // namespace Kelvo::Framework::Web
