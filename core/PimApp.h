#pragma once

#include "core/KelvoMonoSingleton.h"
#include "core/PimAppRoad.h"
#include "core/SimpleDelegate.h"
#include "platform/system/DateTime.h"
#include "records/PimAppRecords.h"

#include <optional>
#include <string>
#include <vector>

namespace Kelvo::Framework::UI {
class VersionUpdatePanel;
}

namespace Kelvo::Framework::Managers {

class StartUpRoad;

// The app manager of the platform layer: the game's id, the diagnostic switch, the current
// player, the online and initialized flags, the platform name and the service's date
// strings. Its static state lasts for the run.
class PimApp : public Utils::KelvoMonoSingleton<PimApp>, public Web::PimAppRecords {
public:
    // The platform layer's own version, for the log; the app's is `buildVersion`.
    static constexpr const char* VERSION_INFO = "v3.0.1";

    // Scene-configured.
    int gameID = 0;
    bool debug = false;
    std::string icon;  // sprite resource of the game's icon
    // The app's version, the one place it is written: the version check sends it and the
    // login panel's label shows it.
    std::string buildVersion;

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

    // The start-up road and game sessions; the road is the app manager's PimAppRoad.
    // Ends the start-up: a logged-in player claims the default player's sessions and
    // uploads the session cache; then the first game session opens. A further call (the
    // trophies panel closed again) first stores the session still open.
    void Initialize(bool isInternetAvailable);
    // The callbacks of the start-up's second probe (defined in app/).
    void InternetConnectionOKDelegate();
    void InternetConnectionFailedDelegate();
    // Opens a new game session for the current player.
    static void StartGameSession(int gameID);

    // The trophy count of the current player in this game (defined in engagement/).
    void getTrophies();

    // Account calls (defined in accounts/): each posts its form and hands the reply record
    // to the callback, none for no connection, a time-out or an unreadable reply. The login
    // also makes the reply's player the current one and stores it as the active session.
    // The ...Task forms return the frame task for the caller to start on the app manager.
    static void UserLogin(const std::string& userName, const std::string& password,
                          Delegates::SimpleDelegate<std::optional<UserLoginData>> callback);
    static void UserRegistration(const std::string& userName, const std::string& passwordA,
                                 const std::string& passwordB, int questionIndex, const std::string& answer,
                                 const std::string& age, bool acceptedPrivacyPolicy,
                                 Delegates::SimpleDelegate<std::optional<UserRegistrationData>> callback);
    static void PasswordResetStart(const std::string& userName,
                                   Delegates::SimpleDelegate<std::optional<RecoverProcessBeginData>> callback);
    static void PasswordResetEndMethod1(const std::string& userName, int questionID, const std::string& answer,
                                        Delegates::SimpleDelegate<std::optional<RecoverProcessEndData>> callback);
    static void PasswordResetEndMethod2(const std::string& userName, const std::string& answer1,
                                        const std::string& answer2, const std::string& answer3,
                                        Delegates::SimpleDelegate<std::optional<RecoverProcessEndData>> callback);
    static void PasswordReset(const std::string& userID, const std::string& passwordA, const std::string& passwordB,
                              Delegates::SimpleDelegate<std::optional<PasswordResetData>> callback);
    [[nodiscard]] static Platform::Task UserLoginTask(std::string userName, std::string password,
                                                      Delegates::SimpleDelegate<std::optional<UserLoginData>> callback);
    [[nodiscard]] static Platform::Task UserRegistrationTask(
        std::string userName, std::string passwordA, std::string passwordB, int questionIndex, std::string answer,
        std::string age, bool acceptedPrivacyPolicy,
        Delegates::SimpleDelegate<std::optional<UserRegistrationData>> callback);
    [[nodiscard]] static Platform::Task PasswordResetStartTask(
        std::string userName, Delegates::SimpleDelegate<std::optional<RecoverProcessBeginData>> callback);
    [[nodiscard]] static Platform::Task PasswordResetEndMethod1Task(
        std::string userName, int questionID, std::string answer,
        Delegates::SimpleDelegate<std::optional<RecoverProcessEndData>> callback);
    [[nodiscard]] static Platform::Task PasswordResetEndMethod2Task(
        std::string userName, std::string answer1, std::string answer2, std::string answer3,
        Delegates::SimpleDelegate<std::optional<RecoverProcessEndData>> callback);
    [[nodiscard]] static Platform::Task PasswordResetTask(
        std::string userID, std::string passwordA, std::string passwordB,
        Delegates::SimpleDelegate<std::optional<PasswordResetData>> callback);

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

    // Catalog downloads (defined in catalog/). Each runs a frame task on this object; the
    // callback, when given, gets the service's record, else the last good copy, else an
    // empty record. Only a reply that reads as the record replaces the last good copy.
    void GetSecurityQuestions(Delegates::SimpleDelegate<SecurityCuestionData> securityQuestionDelegate);
    void GetTerms(Delegates::SimpleDelegate<TermsData> termsDelegate);
    void GetPrivacyPolicy(Delegates::SimpleDelegate<PrivacyData> privacyPolicyDelegate);
    // Not cached; none when the reply is empty or does not read as the record.
    void GetAppInfo(int appID, Delegates::SimpleDelegate<std::optional<AppData>> getAppInfoDelegate);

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
    // The road and the version update panel go on with the start-up.
    friend class StartUpRoad;
    friend class UI::VersionUpdatePanel;

    // Continues the start-up after the version check: the stored active session's panel,
    // or a second probe for the login panel (online) or offline play.
    void StartUpdated();
    // Closes the open session with the save text and the device's description (defined in app/).
    static void EndGameSession();
    // The version check (defined in engagement/).
    void CheckVersionInternetConnectionOKDelegate();
    void CheckVersionInternetConnectionFailedDelegate();
    // Asks the service whether a newer build exists; the callback gets the reply record,
    // an empty one for a failed or unreadable request, none for an empty body.
    void GameVersionUpdate(
        Delegates::SimpleDelegate<std::optional<GameVersionUpdateData>> gameVersionUpdateDataDelegate);
    // The update panel for a newer version, StartUpdated otherwise.
    void DownloadVersionDelegate(const std::optional<GameVersionUpdateData>& loadedData);
    // The road on this object; logged when the scene gave it none.
    PimAppRoad* Road(const char* operation);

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
