#pragma once

#include "core/KelvoMonoSingleton.h"
#include "core/SimpleDelegate.h"
#include "platform/system/DateTime.h"
#include "records/PimAppRecords.h"

#include <optional>
#include <string>
#include <vector>

namespace Kelvo::Framework::Managers {

// The app manager of the platform layer: the game's id, the diagnostic switch, the current
// player, the online and initialized flags, the platform name and the service's date
// strings. Its static state lasts for the run.
class PimApp : public Utils::KelvoMonoSingleton<PimApp>, public Web::PimAppRecords {
public:
    static constexpr const char* VERSION_INFO = "v3.0.1";

    // Scene-configured.
    int gameID = 0;
    bool debug = false;
    std::string icon;  // sprite resource of the game's icon

    // Static fields.
    [[nodiscard]] static std::optional<GameSessionData>& currentGameSesion();
    [[nodiscard]] static std::vector<std::string>& gameInfoStrings();
    [[nodiscard]] static bool& internetAvailable();

    // The current player; the default player (id "0", "Default") when none is set.
    [[nodiscard]] static PlayerData& playerData();
    [[nodiscard]] static const std::string& userName() { return playerData().username; }
    [[nodiscard]] static const std::string& userAvatar() { return playerData().avatar; }
    [[nodiscard]] static const std::string& userAge() { return playerData().edad; }
    // Replaces the current player; none clears it, so the next read makes a new default player.
    static void SetPlayerData(std::optional<PlayerData> player);

    [[nodiscard]] static std::string OperativeSystem();
    [[nodiscard]] static bool isInitialized();
    // Whether diagnostic lines are on: `debug` of the bound app manager, off without one.
    [[nodiscard]] static bool IsDebug();

    // Appends a line of game information to the open session's list.
    static void SetGameInfo(const std::string& gameInfoString);

    [[nodiscard]] static std::string DateTimeToPHPString(const Platform::DateTime& d);
    // Reads a date string back; none when the text is not a date.
    [[nodiscard]] static std::optional<Platform::DateTime> PHPStringToDateTime(const std::string& phpString);

    // Session report, game saves and progress loading (defined in persistence/).
    // Uploads a session list; the callback gets the reply record (none when the request
    // failed or the reply is unreadable) and `dataSize` unchanged.
    static void ReportSessions(
        const std::string& serializedReportSessions,
        Delegates::SimpleDelegate<std::optional<ReportSessionsResultData>, int> reportSessionsResultDelegate,
        int dataSize);
    static void SaveGameData(const std::string& serializedGameData);
    // The best save text at hand (the service's or the local one, the newer winning), or none.
    static void LoadGameData(Delegates::SimpleDelegate<std::optional<std::string>> appGameLoadDelegate);

    // The trophies panel (defined in engagement/).
    static void ShowTrophies();
    [[nodiscard]] static bool isShowingTrophies();

    // Game recommendations, online and from installed apps (defined in engagement/).
    void GetGameRecommendationsOnline();
    void GetRecommendationsOffline();
    // Whether the recommendations panel has something to show; prepares its slots.
    [[nodiscard]] static bool RecommendationsAvailable();
    static void ShowRecommendations();
    [[nodiscard]] static bool ishowingRecommendations();

    void Init() override;
    void OnActivated() override;
    void OnDeactivated() override;
    void OnLevelFinishedLoading(Platform::Scene& scene, Platform::LoadSceneMode mode);

private:
    struct StaticState {
        std::optional<GameSessionData> currentGameSesion;
        std::vector<std::string> gameInfoStrings;
        bool internetAvailable = false;
        std::optional<PlayerData> _playerData;
        bool _isInitialized = false;
    };
    static StaticState& State();

    Platform::Connection _sceneLoaded;
};

}  // namespace Kelvo::Framework::Managers
