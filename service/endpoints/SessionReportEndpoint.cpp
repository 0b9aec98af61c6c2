#include "service/endpoints/SessionReportEndpoint.h"

#include "platform/json/Json.h"
#include "records/ResultCodes.h"
#include "records/SessionRecords.h"
#include "service/endpoints/Envelope.h"

namespace Service {

using Kelvo::Framework::Web::EReportSessionsResult;
using Kelvo::Framework::Web::ReportSessionsData;
using Kelvo::Framework::Web::ReportSessionsResultData;

namespace {

// The report, or none when the text is not JSON of a session list. A parser of its own
// per request: the JSON layer's per-thread parser keeps buffers the size of its largest
// document, which over many request threads and 10 MB reports would hold gigabytes.
std::optional<ReportSessionsData> ReadReport(const std::string& text) {
    simdjson::dom::parser parser;
    simdjson::dom::element root;
    if (text.empty() || parser.parse(text.data(), text.size()).get(root) || root.is_null()) return std::nullopt;
    ReportSessionsData report;
    try {
        Platform::Json::ReadValue(root, report);
    } catch (const Platform::Json::JsonError&) {
        return std::nullopt;
    }
    return report;
}

}  // namespace

Reply SessionReportEndpoint::Handle(const FormFields& form) {
    const std::string* text = form.Find("game_sessions");
    const auto report = text ? ReadReport(*text) : std::nullopt;
    if (!report) return Reply::Json(Outcome<ReportSessionsResultData>(EReportSessionsResult::MissingParameters));

    const ReportOutcome outcome = _sessions.Store(report->game_sessions, _clock.NowSeconds());
    auto reply = Outcome<ReportSessionsResultData>(EReportSessionsResult::Ok);
    reply.processed = outcome.processed;
    reply.noprocessed = outcome.noprocessed;
    reply.trophies = outcome.trophies;
    return Reply::Json(reply);
}

}  // namespace Service
