#pragma once

#include "platform/json/JsonFields.h"

#include <optional>
#include <string>
#include <utility>

namespace Kelvo::Framework::Web {

// A player account. Id "0" is the default player, the one nobody logged in as.
struct PlayerData {
    std::string id;
    std::string username;
    std::string password;
    std::string avatar;
    std::string edad;
    std::string status;

    PlayerData() = default;
    PlayerData(std::string id_, std::string username_) : id(std::move(id_)), username(std::move(username_)) {}

    bool operator==(const PlayerData&) const = default;

    PIM_JSON_FIELDS(PlayerData, id, username, password, avatar, edad, status)
};

// The active session as the maker's plugin keeps it.
struct LoggedUserData {
    std::optional<PlayerData> playerData;
    std::string date_lastLogin;

    LoggedUserData() = default;
    LoggedUserData(PlayerData playerData_, std::string date_lastLogin_)
        : playerData(std::move(playerData_)), date_lastLogin(std::move(date_lastLogin_)) {}

    bool operator==(const LoggedUserData&) const = default;

    PIM_JSON_FIELDS(LoggedUserData, playerData, date_lastLogin)
};

// Reply of login; `s` is an EUserSessionResult.
struct UserLoginData {
    int s = 0;
    std::string m;
    std::optional<PlayerData> player_data;

    bool operator==(const UserLoginData&) const = default;

    PIM_JSON_FIELDS(UserLoginData, s, m, player_data)
};

// Reply of registration; `s` is an EUserRegistrationResult.
struct UserRegistrationData {
    int s = 0;
    std::string m;
    std::optional<PlayerData> player_data;

    bool operator==(const UserRegistrationData&) const = default;

    PIM_JSON_FIELDS(UserRegistrationData, s, m, player_data)
};

}  // namespace Kelvo::Framework::Web
