/*
 * Turns session reports into JSON text and reads reports and login replies back. Writing builds a
 * whole tree, one object per session, and then dumps it. Reading parses the whole text first, and
 * then the Take overloads move members one by one into records that start with their defaults.
 * Malformed text, or a member whose type doesn't convert, ends in an exception from the library.
 */
#pragma once

#include "records/PimAppRecords.h"

#include <nlohmann/json.hpp>

// The baseline: the same records through nlohmann::ordered_json, field by field, with
// the same rules (members in order, absent as null, missing members keep defaults).
namespace Bench::Nlohmann {

using Json = nlohmann::ordered_json;
using namespace Kelvo::Framework::Web;

template <class T>
Json Optional(const std::optional<T>& value) {
    // An empty optional still gives a value, so the member is written as null and not left out.
    return value ? Json(*value) : Json(nullptr);
}

inline Json ToJson(const GameSessionData& session) {
    Json json;
    // ordered_json keeps insertion order, so the order of these assignments is the order of
    // members in the text.
    json["player_id"] = session.player_id;
    json["game_id"] = session.game_id;
    json["game_info"] = Optional(session.game_info);
    json["game_data"] = Optional(session.game_data);
    json["date_start"] = session.date_start;
    json["date_end"] = session.date_end;
    json["user_agent"] = session.user_agent;
    return json;
}

inline std::string Write(const ReportSessionsData& report) {
    Json sessions = Json::array();
    for (const GameSessionData& session : report.game_sessions) {
        sessions.push_back(ToJson(session));
    }
    Json json;
    // Moved, because a copy would duplicate the tree of every session.
    json["game_sessions"] = std::move(sessions);
    return json.dump();
}

// For plain fields a null counts as missing: the value keeps what it had.
template <class T>
void Take(const Json& json, const char* name, T& value) {
    const auto member = json.find(name);
    if (member != json.end() && !member->is_null()) {
        member->get_to(value);
    }
}

// Chosen for optional fields as the more specialised template. Here null and missing differ: null
// empties the optional, while a missing member leaves it alone.
template <class T>
void Take(const Json& json, const char* name, std::optional<T>& value) {
    const auto member = json.find(name);
    if (member == json.end()) {
        return;
    }
    if (member->is_null()) {
        value.reset();
    } else {
        // emplace makes a default value first, which get_to then fills in place.
        member->get_to(value.emplace());
    }
}

inline GameSessionData SessionFrom(const Json& json) {
    GameSessionData session;
    Take(json, "player_id", session.player_id);
    Take(json, "game_id", session.game_id);
    Take(json, "game_info", session.game_info);
    Take(json, "game_data", session.game_data);
    Take(json, "date_start", session.date_start);
    Take(json, "date_end", session.date_end);
    Take(json, "user_agent", session.user_agent);
    return session;
}

inline ReportSessionsData ReadReport(std::string_view text) {
    const Json json = Json::parse(text);
    ReportSessionsData report;
    // find gives end() when the text isn't an object, so the text [] yields a report with no
    // sessions.
    const auto sessions = json.find("game_sessions");
    if (sessions != json.end() && !sessions->is_null()) {
        report.game_sessions.reserve(sessions->size());
        for (const Json& session : *sessions) {
            report.game_sessions.push_back(SessionFrom(session));
        }
    }
    return report;
}

inline UserLoginData ReadLogin(std::string_view text) {
    const Json json = Json::parse(text);
    UserLoginData reply;
    Take(json, "s", reply.s);
    Take(json, "m", reply.m);
    const auto player = json.find("player_data");
    if (player != json.end() && !player->is_null()) {
        // An empty object still creates the player data, with its fields at their defaults; null
        // or a missing member creates none.
        PlayerData& data = reply.player_data.emplace();
        Take(*player, "id", data.id);
        Take(*player, "username", data.username);
        Take(*player, "password", data.password);
        Take(*player, "avatar", data.avatar);
        Take(*player, "edad", data.edad);
        Take(*player, "status", data.status);
    }
    return reply;
}

}  // namespace Bench::Nlohmann
