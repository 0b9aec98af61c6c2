// The app manager's operations for the session report and the game saves.
#include "core/KelvoSerialization.h"
#include "core/PimApp.h"
#include "core/PimDebug.h"
#include "persistence/PimSaveCache.h"
#include "ui/AccessIcon.h"
#include "web/PimComunications.h"

namespace Kelvo::Framework::Managers {

namespace {

using Delegates::SimpleDelegate;
using Web::GameData;
using Web::ReportSessionsResultData;

// The record a finished request carries; none for a failed request or an unreadable body.
template <class T>
std::optional<T> ReplyOf(const Platform::Http::WebRequest& request) {
    // An error reply may still hold a body; it never counts as the service's answer.
    if (!request.error().empty()) return std::nullopt;
    if (auto reply = Utils::KelvoSerialization::TryFromJson<T>(request.text())) return std::move(*reply);
    return std::nullopt;
}

// Takes its arguments by value: they live in the coroutine while the request runs, when the
// caller's own strings may be gone. The callback runs after a failure too, with no result, and
// gets dataSize back unchanged.
Platform::Task ReportSessionsTask(std::string text,
                                  SimpleDelegate<std::optional<ReportSessionsResultData>, int> callback, int dataSize) {
    auto request = PimComunications::POST(Web::Endpoints::REPORT_SESSIONS, std::move(text));
    co_await request;
    if (PimApp::IsDebug())
        Platform::Engine::Current().log().Info("Sessions report answered: " +
                                               (request.error().empty() ? request.text() : request.error()));
    auto result = ReplyOf<ReportSessionsResultData>(request);
    if (callback) callback(result, dataSize);
}

// Copies the text out, so the answer does not depend on later changes to the cache. Asking for the
// save may read its file, since PimSaveCache tries to load it whenever none is in memory.
std::optional<std::string> LocalSaveText() {
    const auto& save = PimSaveCache::gameSaveData();
    if (!save) return std::nullopt;
    return save->game_data;
}

// LoadGameData switches the spinner on, and both it and LoadTask finish through here, so it goes
// off again even when the callback is empty.
void Answer(const SimpleDelegate<std::optional<std::string>>& callback, std::optional<std::string> text) {
    if (callback) callback(std::move(text));
    UI::SetAccessIcon(false);
}

Platform::Task LoadTask(std::string playerId, int gameId, SimpleDelegate<std::optional<std::string>> callback) {
    auto request = PimComunications::POST(Web::Endpoints::LOAD_GAME, playerId, std::to_string(gameId));
    co_await request;
    auto service = ReplyOf<GameData>(request);
    // Looked up only after the wait, so a save made while the request ran takes part in the
    // comparison. It refers into the cache, which SaveGameData below overwrites, so it must not be
    // read after that call.
    const auto& local = PimSaveCache::gameSaveData();
    // Without the service's copy, or without dates that compare, the local save answers.
    if (!service) {
        Answer(callback, LocalSaveText());
        co_return;
    }
    if (local) {
        const auto serviceDate = PimApp::PHPStringToDateTime(service->date_end);
        const auto localDate = PimApp::PHPStringToDateTime(local->date_end);
        if (!serviceDate || !localDate) {
            Answer(callback, LocalSaveText());
            co_return;
        }
        const bool debug = PimApp::IsDebug();
        if (debug) {
            PimDebug::Log("Server data date: " + PimApp::DateTimeToPHPString(*serviceDate));
            PimDebug::Log("Cached session date: " + PimApp::DateTimeToPHPString(*localDate));
        }
        // A local save must be strictly later to win: 10:00:05 against the service's 10:00:00
        // answers with the local text, while two equal dates take the service's copy and store it
        // over the cached one.
        if (*localDate > *serviceDate) {
            if (debug) PimDebug::Log("Cached version is newer");
            service->game_data = local->game_data;
        } else {
            if (debug) PimDebug::Log("Server version is newer");
            PimSaveCache::SaveGameData(*service);
        }
    }
    Answer(callback, service->game_data);
}

}  // namespace

void PimApp::ReportSessions(const std::string& serializedReportSessions,
                            SimpleDelegate<std::optional<ReportSessionsResultData>, int> reportSessionsResultDelegate,
                            int dataSize) {
    auto* app = Instance();
    if (app == nullptr) {  // quitting: nobody will run the task, so answer at once
        if (reportSessionsResultDelegate) reportSessionsResultDelegate(std::nullopt, dataSize);
        return;
    }
    app->StartTask(ReportSessionsTask(serializedReportSessions, std::move(reportSessionsResultDelegate), dataSize));
}

// Stamps the save with the clock's time in the PHP text form, which LoadTask parses to decide
// which save is newer.
void PimApp::SaveGameData(const std::string& serializedGameData) {
    PimSaveCache::SaveGameData(
        GameData(serializedGameData, DateTimeToPHPString(Platform::Engine::Current().clock().Now())));
}

void PimApp::LoadGameData(SimpleDelegate<std::optional<std::string>> appGameLoadDelegate) {
    UI::SetAccessIcon(true);
    const auto& session = currentGameSesion();
    // Without an open session nobody is playing; the local save answers.
    const std::string playerId = session ? session->player_id : "0";
    // An id other than "0" can only come from an open session, so session can be dereferenced for
    // its game_id inside this branch.
    if (playerId != "0") {
        PimDebug::Log("Player is not default");
        auto* app = Instance();
        if (internetAvailable() && app != nullptr) {
            PimDebug::Log("Internet available");
            // The delegate is moved only on this path, which then returns, so the last line still
            // has it to call.
            app->StartTask(LoadTask(playerId, session->game_id, std::move(appGameLoadDelegate)));
            return;
        }
        PimDebug::Log("Internet not available");
        if (const auto& save = PimSaveCache::gameSaveData(); save && IsDebug())
            PimDebug::Log("Cached game data found with date " + save->date_end);
    } else if (IsDebug()) {
        PimDebug::Log("Player is default");
    }
    // Reached for the default player, offline or without an app; the callback then runs before
    // LoadGameData returns.
    Answer(appGameLoadDelegate, LocalSaveText());
}

}  // namespace Kelvo::Framework::Managers
