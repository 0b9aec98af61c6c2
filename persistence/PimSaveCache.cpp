#include "persistence/PimSaveCache.h"

#include "core/KelvoSerialization.h"
#include "core/PimApp.h"
#include "persistence/PlayerFileName.h"
#include "persistence/SaveCacheFiles.h"
#include "persistence/SaveCacheState.h"

#include <cstdio>

namespace Kelvo::Framework::Managers {

namespace {

SaveCacheState& State() { return SaveCacheState::Get(); }

Platform::Engine& Engine() { return Platform::Engine::Current(); }

void DebugLog(const std::string& line) {
    if (PimApp::IsDebug()) Engine().log().Info(line);
}

}  // namespace

std::string PimSaveCache::cacheFileName() {
    return "/sessionsCache_" + PlayerFileName(PimApp::playerData().id) + ".db";
}

std::string PimSaveCache::gameSaveFileName() { return "/gameSave_" + PlayerFileName(PimApp::playerData().id) + ".db"; }

SessionCache& PimSaveCache::sessionsCache() {
    if (!State()._sessionsCache) LoadSessionsCache();
    return *State()._sessionsCache;
}

std::optional<Web::GameData>& PimSaveCache::gameSaveData() {
    if (!State()._gameSaveData) LoadGameData();
    return State()._gameSaveData;
}

void PimSaveCache::LoadSessionsCache() {
    const auto path = SaveCacheFiles::PathOf(cacheFileName());
    auto& cache = State()._sessionsCache;
    if (!Engine().storage().Exists(path)) {
        DebugLog("No cache found, creating a new one.");
        cache.emplace();
        return;
    }
    const auto text = Engine().storage().ReadAllText(path).value_or("");
    if (auto record = Utils::KelvoSerialization::TryFromJson<Web::ReportSessionsData>(text)) {
        cache.emplace(std::move(*record));
        DebugLog("Sessions cache found with: " + std::to_string(cache->count()) + " sessions");
    } else {
        cache.emplace();
        DebugLog(record.error().what());
        SaveCacheFiles::KeepUnreadable(path, text);
    }
}

void PimSaveCache::LoadGameData() {
    const auto path = SaveCacheFiles::PathOf(gameSaveFileName());
    auto& save = State()._gameSaveData;
    save.reset();
    if (!Engine().storage().Exists(path)) return;
    const auto text = Engine().storage().ReadAllText(path).value_or("");
    if (auto read = Utils::KelvoSerialization::TryFromJson<Web::GameData>(text)) {
        save = std::move(*read);
    } else {
        DebugLog(read.error().what());
        SaveCacheFiles::KeepUnreadable(path, text);
    }
}

void PimSaveCache::ApplySizeLimitAndWrite() {
    auto& cache = sessionsCache();
    cache.ApplyLimit(CACHE_SIZE_LIMIT, [](std::int64_t size) {
        if (!PimApp::IsDebug()) return;
        char mb[32];
        std::snprintf(mb, sizeof mb, "%.2f", static_cast<double>(size) / 1048576.0);
        Engine().log().Info(std::string("Cache size reduced by removing oldest game session, current size is :") + mb +
                            " MB.");
    });
    SaveCacheFiles::Write(SaveCacheFiles::PathOf(cacheFileName()), cache.text());
}

void PimSaveCache::SaveGameSession(Web::GameSessionData gameSession) {
    sessionsCache().Append(gameSession);
    ApplySizeLimitAndWrite();
}

std::optional<std::string> PimSaveCache::GetCachedDefaultUserSessions() {
    return Engine().storage().ReadAllText(SaveCacheFiles::PathOf("/sessionsCache_0.db"));
}

void PimSaveCache::ClaimDefaultUserSessions(const std::string& userID) {
    const auto text = GetCachedDefaultUserSessions();
    if (!text) return;
    auto claimed = Utils::KelvoSerialization::TryFromJson<Web::ReportSessionsData>(*text);
    if (!claimed) {
        DebugLog(claimed.error().what());
        SaveCacheFiles::KeepUnreadable(SaveCacheFiles::PathOf("/sessionsCache_0.db"), *text);
    }
    auto& cache = sessionsCache();
    if (claimed) {
        for (auto& session : claimed->game_sessions) {
            session.player_id = userID;
            cache.Append(session);
        }
    }
    ApplySizeLimitAndWrite();
    SaveCacheFiles::Delete(SaveCacheFiles::PathOf("/sessionsCache_0.db"));
    LoadDefaultUserGameSave();
}

void PimSaveCache::LoadDefaultUserGameSave() {
    const auto path = SaveCacheFiles::PathOf("/gameSave_0.db");
    if (!Engine().storage().Exists(path)) return;
    const auto text = Engine().storage().ReadAllText(path).value_or("");
    if (auto save = Utils::KelvoSerialization::TryFromJson<Web::GameData>(text))
        State()._gameSaveData = std::move(*save);
    else
        DebugLog(save.error().what());
}

void PimSaveCache::SaveGameData(Web::GameData gameData) {
    const auto text = Utils::KelvoSerialization::ToJson(gameData);
    State()._gameSaveData = std::move(gameData);
    SaveCacheFiles::Write(SaveCacheFiles::PathOf(gameSaveFileName()), text);
}

void PimSaveCache::ClearCache() {
    SaveCacheFiles::Delete(SaveCacheFiles::PathOf(cacheFileName()));
    SaveCacheFiles::Delete(SaveCacheFiles::PathOf(gameSaveFileName()));
    State()._sessionsCache.reset();
    State()._gameSaveData.reset();
}

}  // namespace Kelvo::Framework::Managers
