#pragma once

#include "service/ServiceClock.h"
#include "service/ServiceLog.h"
#include "service/http/FormFields.h"
#include "service/http/Reply.h"
#include "service/store/SessionStore.h"

namespace Service {

// `Endpoints::REPORT_SESSIONS`, "game_sessions" being the JSON of a whole session list:
// 1000 once every session is stored, with the counts of sessions processed (stored now
// or before) and not processed (of no known player, or dated more than a day ahead) and
// the trophies earned; 1001 when the field is missing or is not such JSON, and nothing
// is stored. A report larger than the app can send (its cache holds at most
// APP_CACHE_LIMIT UTF-16 bytes, so at most MAX_SESSIONS sessions) is refused with 413,
// both with an empty body. Every report is logged with its client address and counts.
class SessionReportEndpoint {
public:
    static constexpr std::size_t APP_CACHE_LIMIT = 10485760;
    static constexpr std::size_t MAX_SESSIONS = 50000;
    // Reading a report (its tree and its records) costs about this many times its text,
    // which the server holds for it with the body (at most MAX_TEXT_BYTES: three UTF-8
    // bytes per UTF-16 code unit).
    static constexpr std::size_t READING_COST = 2;
    static constexpr std::size_t MAX_TEXT_BYTES = APP_CACHE_LIMIT / 2 * 3;

    SessionReportEndpoint(SessionStore& sessions, const ServiceClock& clock, ServiceLog& log)
        : _sessions(sessions), _clock(clock), _log(log) {}

    [[nodiscard]] Reply Handle(const FormFields& form, const std::string& clientAddress);

private:
    SessionStore& _sessions;
    const ServiceClock& _clock;
    ServiceLog& _log;
};

}  // namespace Service
