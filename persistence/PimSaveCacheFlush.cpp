/*
 * Uploads the cached sessions of the current player and drops those the service accepted. A probe
 * request goes first, and its failure ends the flush with the cache unchanged. The report then
 * carries the cache's text, while its callback remembers the owner and the last sequence number
 * sent, because both player and cache may change before the answer comes.
 */
#include "core/PimApp.h"
#include "persistence/PimSaveCache.h"
#include "persistence/SaveCacheFiles.h"
#include "persistence/SaveCacheState.h"
#include "platform/http/HttpClient.h"
#include "ui/AccessIcon.h"
#include "web/PimComunications.h"

namespace Kelvo::Framework::Managers {

void PimSaveCache::FlushCache() {
    if (auto* self = Instance()) self->StartTask(self->Flush());
}

Platform::Task PimSaveCache::Flush() {
    UI::SetAccessIcon(true);
    const auto& settings = PimComunications::Settings();
    // The probe: a plain GET without the token, abandoned by the requests' watchdog.
    auto probe = Platform::Http::HttpClient::Of(engine()).Send(
        {Platform::Http::Method::Get, settings.probeUrl, {}, {}, settings.caFile});
    co_await PimComunications::WaitForRequest(probe);
    if (!probe.error().empty()) {
        UI::SetAccessIcon(false);
        co_return;
    }
    // Fetched after the wait, so the cache belongs to whoever is the player now. The call also
    // loads it, which the dereference of _sessionsCache below relies on.
    const auto& cache = sessionsCache();
    const auto carried = cache.lastSequence();
    PimApp::ReportSessions(
        std::string(cache.text()),
        [carried, owner = SaveCacheState::Get()._sessionsCache->owner](
            const std::optional<Web::ReportSessionsResultData>& result, int dataSize) {
            ReportSessionsDelegate(result, dataSize, owner, carried);
        },
        static_cast<int>(cache.utf16Size()));
}

void PimSaveCache::ReportSessionsDelegate(const std::optional<Web::ReportSessionsResultData>& reportSessionsResultData,
                                          int /*dataSize*/, const std::string& owner,
                                          std::optional<SessionCache::Sequence> carriedThrough) {
    UI::SetAccessIcon(false);
    if (!reportSessionsResultData || reportSessionsResultData->s != static_cast<int>(Web::EReportSessionsResult::Ok))
        return;
    auto& loaded = SaveCacheState::Get()._sessionsCache;
    // Another player's cache since: the uploaded file stays, and goes up again (the service
    // stores a session once).
    if (!loaded || loaded->owner != owner) return;
    // With 7 as the last number sent and sessions 5 to 9 in memory, 5, 6 and 7 go while 8 and 9
    // are written back below.
    if (carriedThrough) loaded->cache.DropThrough(*carriedThrough);
    if (!loaded->cache.empty()) {
        StoreSessions();
        return;
    }
    if (SaveCacheFiles::Delete(SaveCacheFiles::PathOf(CacheFileOf(owner))) && loaded->claimToRemove)
        SaveCacheFiles::Delete(*loaded->claimToRemove);
    // The next call of sessionsCache finds nothing loaded and reads the file anew.
    loaded.reset();
}

}  // namespace Kelvo::Framework::Managers
