#include "core/PimApp.h"
#include "persistence/AccessIcon.h"
#include "persistence/PimSaveCache.h"
#include "persistence/SaveCacheFiles.h"
#include "persistence/SaveCacheState.h"
#include "platform/http/HttpClient.h"
#include "web/PimComunications.h"

namespace Kelvo::Framework::Managers {

void PimSaveCache::FlushCache() {
    if (auto* self = Instance()) self->StartTask(self->Flush());
}

Platform::Task PimSaveCache::Flush() {
    SetAccessIcon(true);
    const auto& settings = PimComunications::Settings();
    // The probe: a plain GET, without the token and without a time-out.
    auto probe = Platform::Http::HttpClient::Of(engine()).Send(
        {Platform::Http::Method::Get, settings.probeUrl, {}, {}, settings.caFile});
    co_await probe;
    if (!probe.error().empty()) {
        SetAccessIcon(false);
        co_return;
    }
    const auto& cache = sessionsCache();
    const auto carried = cache.LastSequence();
    PimApp::ReportSessions(
        cache.Text(),
        [carried](const std::optional<Web::ReportSessionsResultData>& result, int dataSize) {
            ReportSessionsDelegate(result, dataSize, carried);
        },
        static_cast<int>(cache.Utf16Size()));
}

void PimSaveCache::ReportSessionsDelegate(const std::optional<Web::ReportSessionsResultData>& reportSessionsResultData,
                                          int /*dataSize*/, std::optional<SessionCache::Sequence> carriedThrough) {
    SetAccessIcon(false);
    if (!reportSessionsResultData || reportSessionsResultData->s != static_cast<int>(Web::EReportSessionsResult::Ok))
        return;
    const auto path = SaveCacheFiles::PathOf(cacheFileName());
    auto& loaded = SaveCacheState::Get()._sessionsCache;
    if (loaded && carriedThrough) loaded->DropThrough(*carriedThrough);
    if (loaded && !loaded->Empty()) {
        SaveCacheFiles::Write(path, loaded->Text());
        return;
    }
    loaded.reset();
    SaveCacheFiles::Delete(path);
}

}  // namespace Kelvo::Framework::Managers
