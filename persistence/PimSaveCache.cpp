#include "persistence/PimSaveCache.h"

#include "core/KelvoSerialization.h"
#include "core/PimApp.h"
#include "persistence/PlayerFileName.h"
#include "persistence/SaveCacheFiles.h"
#include "persistence/SaveCacheState.h"

#include <cstdio>

namespace Kelvo::Framework::Managers {

namespace {

using Platform::FileRead;

constexpr const char* DEFAULT_CACHE = "/sessionsCache_0.db";
// Beside a player's cache file: the default player's sessions on their way into it.
constexpr const char* CLAIM_SUFFIX = ".claimed";

SaveCacheState& State() { return SaveCacheState::Get(); }

Platform::Engine& Engine() { return Platform::Engine::Current(); }

void DebugLog(const std::string& line) {
    if (PimApp::IsDebug()) Engine().log().Info(line);
}

std::string Megabytes(std::int64_t bytes) {
    char mb[32];
    std::snprintf(mb, sizeof mb, "%.2f", static_cast<double>(bytes) / 1048576.0);
    return mb;
}

// The sessions of a cache file: none when it is missing, cannot be read (`unread` then
// says so, and the file stays as it is) or does not read as a record (it is then copied aside).
SessionCache ReadSessions(const std::string& path, bool logFound, bool& unread) {
    auto read = SaveCacheFiles::Read(path, SessionCache::ROOM);
    unread = read.outcome == FileRead::Outcome::Failed;
    if (read.outcome == FileRead::Outcome::Missing) {
        if (logFound) DebugLog("No cache found, creating a new one.");
        return {};
    }
    if (!read) return {};
    auto cache = SessionCache::Read(std::move(read.bytes));
    if (!cache) {
        DebugLog(cache.error().what());
        (void)SaveCacheFiles::KeepUnreadable(path, read.bytes);
        return {};
    }
    if (logFound) DebugLog("Sessions cache found with: " + std::to_string(cache->count()) + " sessions");
    return std::move(*cache);
}

// A game save whose read failed is read once more before the game hears of no save: it
// would start afresh, and its next save would put the one it never saw aside for good.
FileRead ReadGameSave(const std::string& path) {
    auto read = SaveCacheFiles::Read(path);
    if (read.outcome == FileRead::Outcome::Failed) read = SaveCacheFiles::Read(path);
    return read;
}

}  // namespace

std::string PimSaveCache::cacheFileName() { return CacheFileOf(PimApp::playerData().id); }

std::string PimSaveCache::CacheFileOf(const std::string& playerId) {
    return "/sessionsCache_" + PlayerFileName(playerId) + ".db";
}

std::string PimSaveCache::gameSaveFileName() { return "/gameSave_" + PlayerFileName(PimApp::playerData().id) + ".db"; }

SessionCache& PimSaveCache::sessionsCache() {
    auto& loaded = State()._sessionsCache;
    if (loaded && loaded->owner != PimApp::playerData().id) {
        // The previous player's file holds all of theirs, unless its last write failed.
        if (loaded->unsaved && !StoreSessions())
            Engine().log().Error("The latest sessions of player " + loaded->owner +
                                 " are lost at the change of player: their file could not be written");
        loaded.reset();
    }
    if (!loaded) LoadSessionsCache();
    return loaded->cache;
}

std::optional<Web::GameData>& PimSaveCache::gameSaveData() {
    if (!State()._gameSaveData) LoadGameData();
    return State()._gameSaveData;
}

void PimSaveCache::LoadSessionsCache() {
    const auto owner = PimApp::playerData().id;
    auto& loaded = State()._sessionsCache.emplace();
    loaded.owner = owner;
    loaded.cache = ReadSessions(SaveCacheFiles::PathOf(CacheFileOf(owner)), true, loaded.fileUnread);
}

void PimSaveCache::LoadGameData() {
    const auto path = SaveCacheFiles::PathOf(gameSaveFileName());
    auto& save = State()._gameSaveData;
    save.reset();
    const auto read = ReadGameSave(path);
    if (read.outcome == FileRead::Outcome::Failed)
        State()._unreadSaves.insert(path);
    else
        State()._unreadSaves.erase(path);
    if (!read) return;
    if (auto record = Utils::KelvoSerialization::TryFromJson<Web::GameData>(read.bytes)) {
        save = std::move(*record);
    } else {
        DebugLog(record.error().what());
        (void)SaveCacheFiles::KeepUnreadable(path, read.bytes);
    }
}

bool PimSaveCache::StoreSessions() {
    auto& loaded = *State()._sessionsCache;
    const auto path = SaveCacheFiles::PathOf(CacheFileOf(loaded.owner));
    if (loaded.fileUnread) {
        // What the file holds is older than anything saved since it failed to read; a claim
        // finished against the empty cache meanwhile may have put its sessions there already.
        auto earlier = ReadSessions(path, false, loaded.fileUnread);
        if (loaded.fileUnread) {
            Engine().log().Error("Sessions kept in memory only: " + path + " has not been read yet");
            loaded.unsaved = true;
            return false;
        }
        earlier.AppendNew(loaded.cache);
        loaded.cache = std::move(earlier);
    }
    const auto trim = loaded.cache.ApplyLimit(CACHE_SIZE_LIMIT, [](std::int64_t size) {
        DebugLog("Cache size reduced by removing oldest game session, current size is :" + Megabytes(size) + " MB.");
    });
    if (trim.sessions > 0) {
        const bool one = trim.sessions == 1;
        Engine().log().Warning("Session cache over its size limit: dropped " + std::to_string(trim.sessions) +
                               (one ? " oldest game session (" : " oldest game sessions (") + Megabytes(trim.utf16) +
                               (one ? " MB) that was never uploaded" : " MB) that were never uploaded"));
    }
    loaded.unsaved = !SaveCacheFiles::Write(path, loaded.cache.text());
    if (loaded.unsaved) return false;
    if (loaded.claimToRemove && SaveCacheFiles::Delete(*loaded.claimToRemove)) loaded.claimToRemove.reset();
    return true;
}

void PimSaveCache::SaveGameSession(Web::GameSessionData gameSession) {
    sessionsCache().Append(gameSession);
    StoreSessions();
}

// A claim first renames the default player's file to the claiming player's claim file,
// one step that takes every default session at once; merging that into the player's cache
// skips sessions it already holds, so a claim ended at any point is finished, once, by
// the next. The claim file goes only after the player's file has been written.
void PimSaveCache::ClaimDefaultUserSessions(const std::string& userID) {
    auto& storage = Engine().storage();
    const auto defaults = SaveCacheFiles::PathOf(DEFAULT_CACHE);
    const auto claim = SaveCacheFiles::PathOf(cacheFileName() + CLAIM_SUFFIX);
    if (!storage.Exists(defaults) && !storage.Exists(claim)) return;
    (void)sessionsCache();
    if (storage.Exists(claim)) FinishClaim(userID);
    // An unfinished claim is never replaced by the next one.
    if (storage.Exists(defaults) && !storage.Exists(claim)) {
        if (!SaveCacheFiles::Move(defaults, claim)) return;
        FinishClaim(userID);
    }
    LoadDefaultUserGameSave();
}

void PimSaveCache::FinishClaim(const std::string& userID) {
    auto& loaded = *State()._sessionsCache;
    const auto claim = SaveCacheFiles::PathOf(CacheFileOf(loaded.owner) + CLAIM_SUFFIX);
    const auto read = SaveCacheFiles::Read(claim);
    if (!read) return;
    auto record = Utils::KelvoSerialization::TryFromJson<Web::ReportSessionsData>(read.bytes);
    if (record) {
        for (auto& session : record->game_sessions) session.player_id = userID;
        loaded.cache.AppendNew(record->game_sessions);
    } else {
        DebugLog(record.error().what());
        if (!SaveCacheFiles::KeepUnreadable(SaveCacheFiles::PathOf(DEFAULT_CACHE), read.bytes)) return;
    }
    loaded.claimToRemove = claim;
    StoreSessions();
}

void PimSaveCache::LoadDefaultUserGameSave() {
    const auto path = SaveCacheFiles::PathOf("/gameSave_0.db");
    const auto read = ReadGameSave(path);
    if (!read) return;
    if (auto save = Utils::KelvoSerialization::TryFromJson<Web::GameData>(read.bytes))
        State()._gameSaveData = std::move(*save);
    else
        DebugLog(save.error().what());
}

void PimSaveCache::SaveGameData(Web::GameData gameData) {
    const auto text = Utils::KelvoSerialization::ToJson(gameData);
    State()._gameSaveData = std::move(gameData);
    const auto path = SaveCacheFiles::PathOf(gameSaveFileName());
    if (State()._unreadSaves.contains(path)) {
        // The game never saw that save: it goes aside whole before this one replaces it.
        const auto read = SaveCacheFiles::Read(path);
        if (read.outcome == FileRead::Outcome::Failed || (read && !SaveCacheFiles::KeepUnreadable(path, read.bytes))) {
            Engine().log().Error("Game save kept in memory only: " + path + " has not been read yet");
            return;
        }
        State()._unreadSaves.erase(path);
    }
    SaveCacheFiles::Write(path, text);
}

void PimSaveCache::ClearCache() {
    SaveCacheFiles::Delete(SaveCacheFiles::PathOf(cacheFileName()));
    SaveCacheFiles::Delete(SaveCacheFiles::PathOf(gameSaveFileName()));
    State()._sessionsCache.reset();
    State()._gameSaveData.reset();
}

}  // namespace Kelvo::Framework::Managers
