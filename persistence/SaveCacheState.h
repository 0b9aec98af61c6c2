#pragma once

#include "core/RunScoped.h"
#include "persistence/SessionCache.h"
#include "records/SessionRecords.h"

#include <cstddef>
#include <map>
#include <optional>
#include <set>
#include <string>

namespace Kelvo::Framework::Managers {

// The session cache in memory and the player whose file it was loaded from: it is written
// to that file only, whoever is current by then.
struct LoadedSessions {
    std::string owner;
    SessionCache cache;
    // Reading the owner's file failed: it is read again, and merged, before anything replaces it.
    bool fileUnread = false;
    // The last write of the owner's file failed: it lacks some of these sessions.
    bool unsaved = false;
    // A claim's file whose sessions are in `cache`, to be removed once the owner's file is written.
    std::optional<std::string> claimToRemove;
};

// The static state of PimSaveCache, for its own files only.
struct SaveCacheState {
    std::optional<LoadedSessions> _sessionsCache;
    std::optional<Web::GameData> _gameSaveData;
    // Game saves whose read failed: kept aside once they read, before a save replaces them.
    std::set<std::string> _unreadSaves;
    // Unreadable files copied aside in this run, each with a hash of the text kept.
    std::map<std::string, std::size_t> _keptAside;

    static SaveCacheState& Get() { return Utils::RunScoped<SaveCacheState>(); }
};

}  // namespace Kelvo::Framework::Managers
