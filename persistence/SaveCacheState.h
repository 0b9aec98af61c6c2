#pragma once

#include "core/RunScoped.h"
#include "persistence/SessionCache.h"
#include "records/SessionRecords.h"

#include <optional>

namespace Kelvo::Framework::Managers {

// The static state of PimSaveCache, for its own files only.
struct SaveCacheState {
    std::optional<SessionCache> _sessionsCache;
    std::optional<Web::GameData> _gameSaveData;

    static SaveCacheState& Get() { return Utils::RunScoped<SaveCacheState>(); }
};

}  // namespace Kelvo::Framework::Managers
