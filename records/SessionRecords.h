#pragma once

#include "platform/json/JsonFields.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Kelvo::Framework::Web {

// A game save: the reply of the game load and the content of a save file.
// `game_data` is the game's own progress text, opaque to the platform.
struct GameData {
    int s = 0;
    std::string m;
    std::string game_data;
    std::string date_end;

    GameData() = default;
    GameData(std::string serializedGameData, std::string dateEnd)
        : game_data(std::move(serializedGameData)), date_end(std::move(dateEnd)) {}

    bool operator==(const GameData&) const = default;

    PIM_JSON_FIELDS(GameData, s, m, game_data, date_end)
};

// One period of play. `game_data` is the save text current when the session closed;
// none (null) when there was no save, which an empty save text must not be taken for.
// `date_end` equals `date_start` while the session is open.
struct GameSessionData {
    std::string player_id;
    int game_id = 0;
    std::optional<std::vector<std::string>> game_info;
    std::optional<std::string> game_data;
    std::string date_start;
    std::string date_end;
    std::string user_agent;

    // The save this session closed with; an empty save text when it had none.
    [[nodiscard]] GameData ToGameData() const { return GameData(game_data.value_or(std::string()), date_end); }

    bool operator==(const GameSessionData&) const = default;

    PIM_JSON_FIELDS(GameSessionData, player_id, game_id, game_info, game_data, date_start, date_end, user_agent)
};

// Closed sessions waiting for upload, oldest first: a session cache file and the body
// of the session report.
struct ReportSessionsData {
    std::vector<GameSessionData> game_sessions;

    bool operator==(const ReportSessionsData&) const = default;

    PIM_JSON_FIELDS(ReportSessionsData, game_sessions)
};

// Reply of the session report; `s` is an EReportSessionsResult.
struct ReportSessionsResultData {
    int s = 0;
    std::string m;
    int processed = 0;
    int noprocessed = 0;
    int trophies = 0;

    bool operator==(const ReportSessionsResultData&) const = default;

    PIM_JSON_FIELDS(ReportSessionsResultData, s, m, processed, noprocessed, trophies)
};

}  // namespace Kelvo::Framework::Web
