/*
 * Keeps the platform layer's per-run state and the operations around it: the current player, the
 * open game session with its lines, and the date strings. The session and player accessors reach
 * one StaticState through State(), so they need no app manager, while Initialize and StartUpdated
 * hand over to the PimAppRoad on the manager's object. StartGameSession copies the player's id
 * when it runs, so a player set later does not change the open session.
 */
#include "core/PimApp.h"

#include "core/ManagerHome.h"
#include "core/PimDebug.h"

#include <cstdio>

namespace Kelvo::Framework::Managers {

PimApp::StaticState& PimApp::State() { return Utils::RunScoped<StaticState>(); }

std::optional<PimApp::GameSessionData>& PimApp::currentGameSesion() { return State().currentGameSesion; }

std::vector<std::string>& PimApp::gameInfoStrings() { return State().gameInfoStrings; }

bool& PimApp::internetAvailable() { return State().internetAvailable; }

PimApp::PlayerData& PimApp::playerData() {
    auto& player = State()._playerData;
    // The default player is stored, not just returned, so the reference stays usable and edits to
    // it last until SetPlayerData replaces the player.
    if (!player) player = PlayerData("0", "Default");
    return *player;
}

void PimApp::SetPlayerData(std::optional<PlayerData> player) { State()._playerData = std::move(player); }

std::string PimApp::OperativeSystem() {
    auto* engine = Platform::Engine::CurrentOrNull();
    // No engine, or a platform not listed below, counts as "android", so the caller gets a usable
    // name in each case.
    if (engine == nullptr) return "android";
    switch (engine->system().platform) {
        case Platform::RuntimePlatform::IPhonePlayer: return "ios";
        case Platform::RuntimePlatform::WindowsPlayer: return "windows";
        default: return "android";
    }
}

bool PimApp::isInitialized() { return State()._isInitialized; }

bool PimApp::IsDebug() {
    const auto* app = BoundInstance();
    return app != nullptr && app->debug;
}

void PimApp::SetGameInfo(const std::string& gameInfoString) {
    // Lines belong to a session; before the first one there is nothing to attach them to.
    if (!currentGameSesion()) {
        if (auto* engine = Platform::Engine::CurrentOrNull())
            engine->log().Warning("SetGameInfo before the first game session; line dropped: " + gameInfoString);
        return;
    }
    gameInfoStrings().push_back(gameInfoString);
}

std::string PimApp::DateTimeToPHPString(const Platform::DateTime& d) {
    char text[48];
    // The year is not padded, the other parts get two digits: 5 March 2024, 7:04:09 gives
    // "2024-03-05 07:04:09". snprintf cuts the text at the buffer's end rather than write past it.
    std::snprintf(text, sizeof text, "%d-%02d-%02d %02d:%02d:%02d", d.year, d.month, d.day, d.hour, d.minute, d.second);
    return text;
}

std::optional<Platform::DateTime> PimApp::PHPStringToDateTime(const std::string& phpString) {
    return Platform::DateTime::Parse(phpString);
}

void PimApp::StartGameSession(int gameID) {
    // emplace discards a session that is still open, so a caller that wants to keep it must store
    // it first.
    auto& session = currentGameSesion().emplace();
    session.game_id = gameID;
    session.player_id = playerData().id;
    // Both dates start out equal: until the session is closed it has no length.
    session.date_start = session.date_end = DateTimeToPHPString(Platform::Engine::Current().clock().Now());
    gameInfoStrings() = {};
    if (!IsDebug()) return;
    PimDebug::Log("Session started: " + session.date_start);
    PimDebug::Log("Game ID: " + std::to_string(gameID));
    PimDebug::Log("Player ID: " + session.player_id);
}

PimAppRoad* PimApp::Road(const char* operation) {
    auto* road = gameObject().GetComponent<PimAppRoad>();
    if (road == nullptr)
        engine().log().Error(std::string(operation) + ": the app manager's object has no start-up road");
    return road;
}

void PimApp::Initialize(bool isInternetAvailable) {
    if (auto* road = Road("Initialize")) road->Initialize(isInternetAvailable);
}

void PimApp::StartUpdated() {
    if (auto* road = Road("StartUpdated")) road->StartUpdated();
}

void PimApp::Init() {
    engine().DontDestroyOnLoad(gameObject());
    Utils::ManagerHome::Set(gameObject());
    // Start-up begins without a session, so SetGameInfo drops its lines until StartGameSession
    // opens one.
    currentGameSesion().reset();
}

void PimApp::OnActivated() {
    // The handler captures `this`, so the connection must not outlive the object; OnDeactivated
    // drops it.
    _sceneLoaded = engine().sceneLoaded().Connect(
        [this](Platform::Scene& scene, Platform::LoadSceneMode mode) { OnLevelFinishedLoading(scene, mode); });
}

void PimApp::OnDeactivated() { _sceneLoaded.Disconnect(); }

void PimApp::OnLevelFinishedLoading(Platform::Scene&, Platform::LoadSceneMode) { gameObject().SetAsLastSibling(); }

}  // namespace Kelvo::Framework::Managers
