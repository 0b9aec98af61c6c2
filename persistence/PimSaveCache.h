#pragma once

#include "core/KelvoMonoSingleton.h"
#include "persistence/SessionCache.h"
#include "records/SessionRecords.h"

#include <cstdint>
#include <optional>
#include <string>

namespace Kelvo::Framework::Managers {

// The per-player session cache (closed game sessions waiting for upload, size-limited)
// and the game save, in files of the persistent data directory. Everything is static;
// the instance only runs the flush.
class PimSaveCache : public Utils::KelvoMonoSingleton<PimSaveCache> {
public:
    static constexpr std::int64_t CACHE_SIZE_1MB = 1048576;
    static constexpr std::int64_t CACHE_SIZE_5MB = 5242880;
    static constexpr std::int64_t CACHE_SIZE_10MB = 10485760;
    static constexpr std::int64_t CACHE_SIZE_20MB = 20971520;
    static constexpr std::int64_t CACHE_SIZE_50MB = 52428800;
    static constexpr std::int64_t CACHE_SIZE_100MB = 104857600;
    static constexpr std::int64_t CACHE_SIZE_LIMIT = CACHE_SIZE_10MB;

    [[nodiscard]] static std::string cacheFileName();
    [[nodiscard]] static std::string gameSaveFileName();
    // Loaded on first use.
    [[nodiscard]] static SessionCache& sessionsCache();
    // Loaded on every read while no save exists.
    [[nodiscard]] static std::optional<Web::GameData>& gameSaveData();

    static void SaveGameSession(Web::GameSessionData gameSession);
    static void ClaimDefaultUserSessions(const std::string& userID);
    static void SaveGameData(Web::GameData gameData);
    static void ClearCache();
    // Uploads the session cache when the service can be reached (a logged-in player's).
    static void FlushCache();

private:
    [[nodiscard]] static std::string CacheFileOf(const std::string& playerId);
    Platform::Task Flush();
    // An accepted report drops the sessions it carried, up to `carriedThrough`; sessions
    // saved while it was in flight stay for the next upload.
    static void ReportSessionsDelegate(const std::optional<Web::ReportSessionsResultData>& reportSessionsResultData,
                                       int dataSize, const std::string& owner,
                                       std::optional<SessionCache::Sequence> carriedThrough);
    // Applies the size limit and writes the loaded cache to its owner's file; false when
    // the file could not be written (the sessions then stay in memory for the next write).
    static bool StoreSessions();
    // Merges the current player's claim file into the cache and writes it.
    static void FinishClaim(const std::string& userID);
    static void LoadDefaultUserGameSave();
    static void LoadSessionsCache();
    static void LoadGameData();
};

}  // namespace Kelvo::Framework::Managers
