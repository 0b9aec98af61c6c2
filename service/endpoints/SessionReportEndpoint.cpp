#include "service/endpoints/SessionReportEndpoint.h"

#include "platform/json/Json.h"
#include "records/ResultCodes.h"
#include "records/SessionRecords.h"
#include "service/endpoints/Envelope.h"

namespace Service {

namespace Endpoints = Kelvo::Framework::Web::Endpoints;
using Kelvo::Framework::Web::EReportSessionsResult;
using Kelvo::Framework::Web::ReportSessionsData;
using Kelvo::Framework::Web::ReportSessionsResultData;

namespace {

// The size the app measures its cache by: two bytes per UTF-16 code unit.
std::size_t Utf16Bytes(std::string_view utf8) {
    std::size_t units = 0;
    for (const char c : utf8) {
        const auto byte = static_cast<unsigned char>(c);
        if ((byte & 0xC0) != 0x80) units += byte >= 0xF0 ? 2 : 1;
    }
    return units * 2;
}

struct Reading {
    std::optional<ReportSessionsData> report;
    bool tooMany = false;
};

// The report, or none when the text is not JSON of a session list. A parser of its own
// per request: the JSON layer's per-thread parser keeps buffers the size of its largest
// document, which over many request threads and 10 MB reports would hold gigabytes.
Reading ReadReport(const std::string& text) {
    simdjson::dom::parser parser;
    simdjson::dom::element root;
    if (text.empty() || parser.parse(text.data(), text.size()).get(root) || root.is_null()) return {};
    simdjson::dom::array sessions;
    if (!root["game_sessions"].get(sessions) && sessions.size() > SessionReportEndpoint::MAX_SESSIONS) {
        return {std::nullopt, true};
    }
    ReportSessionsData report;
    try {
        Platform::Json::ReadValue(root, report);
    } catch (const Platform::Json::JsonError&) {
        return {};
    }
    return {std::move(report), false};
}

}  // namespace

Reply SessionReportEndpoint::Handle(const FormFields& form, const std::string& clientAddress) {
    const auto [text] = form.Values(Endpoints::REPORT_SESSIONS);
    if (text && Utf16Bytes(*text) > APP_CACHE_LIMIT) return Reply::Empty(413);
    const Reading reading = text ? ReadReport(*text) : Reading{};
    if (reading.tooMany) return Reply::Empty(413);
    if (!reading.report)
        return Reply::Json(Outcome<ReportSessionsResultData>(EReportSessionsResult::MissingParameters));

    const auto& sessions = reading.report->game_sessions;
    const ReportOutcome outcome = _sessions.Store(sessions, _clock.NowSeconds());
    _log.Info("report from " + clientAddress + ": " + std::to_string(sessions.size()) + " sessions, " +
              std::to_string(outcome.processed) + " processed, " + std::to_string(outcome.noprocessed) +
              " not processed, " + std::to_string(outcome.trophies) + " trophies");
    auto reply = Outcome<ReportSessionsResultData>(EReportSessionsResult::Ok);
    reply.processed = outcome.processed;
    reply.noprocessed = outcome.noprocessed;
    reply.trophies = outcome.trophies;
    return Reply::Json(reply);
}

}  // namespace Service
