#include "service/endpoints/SessionReportEndpoint.h"

#include "platform/json/Json.h"
#include "service/endpoints/Envelope.h"
#include "web/records/ResultCodes.h"
#include "web/records/SessionRecords.h"

namespace Service {

using Kelvo::Framework::Web::EReportSessionsResult;
using Kelvo::Framework::Web::ReportSessionsData;
using Kelvo::Framework::Web::ReportSessionsResultData;

Reply SessionReportEndpoint::Handle(const FormFields& form) {
    const std::string* text = form.Find("game_sessions");
    std::optional<ReportSessionsData> report;
    if (text) {
        try {
            report = Platform::Json::Read<ReportSessionsData>(*text);
        } catch (const Platform::Json::JsonError&) {
            report.reset();
        }
    }
    if (!report) return Reply::Json(Outcome<ReportSessionsResultData>(EReportSessionsResult::MissingParameters));

    const ReportOutcome outcome = _sessions.Store(report->game_sessions, _clock.NowSeconds());
    auto reply = Outcome<ReportSessionsResultData>(EReportSessionsResult::Ok);
    reply.processed = outcome.processed;
    reply.noprocessed = outcome.noprocessed;
    reply.trophies = outcome.trophies;
    return Reply::Json(reply);
}

}  // namespace Service
