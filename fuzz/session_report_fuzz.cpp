// A session report is whatever a client posts: the service's endpoint answers every text
// with acceptance (1000) or "missing parameters" (1001), accepts exactly the texts the
// app's JSON layer reads as a session list, and counts each session as processed or not.
#include "platform/json/Json.h"
#include "records/ResultCodes.h"
#include "records/SessionRecords.h"
#include "service/ServiceClock.h"
#include "service/ServiceLog.h"
#include "service/db/Schema.h"
#include "service/db/sqlite/SqliteDatabase.h"
#include "service/endpoints/SessionReportEndpoint.h"
#include "service/http/FormFields.h"
#include "web/FormEncoder.h"

#include "FuzzDirectory.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string_view>

namespace {

using Kelvo::Framework::Web::ReportSessionsData;
using Kelvo::Framework::Web::ReportSessionsResultData;

// Aborts rather than asserts, so a broken rule stops the fuzzer in builds with NDEBUG too.
void Check(bool holds) {
    if (!holds) std::abort();
}

// The service's default.
constexpr std::uintmax_t WAL_LIMIT = 64 * 1024 * 1024;

class FixedClock : public Service::ServiceClock {
public:
    // A constant time, so what the endpoint takes from its clock is the same on every run.
    [[nodiscard]] std::int64_t NowSeconds() const override { return 1700000000; }
};

// A database with one player, "1"; made anew now and then so that it stays small.
class Service_ {
public:
    Service::SessionReportEndpoint& endpoint() {
        // The first call opens without counting, as `||` stops at the null endpoint; calls 2 to
        // 20001 count 1 to 20000, so call 20001 is the first to start anew. References from
        // earlier calls dangle after that.
        if (!_endpoint || ++_uses % 20000 == 0) Open();
        return *_endpoint;
    }

private:
    void Open() {
        // Users go before what they refer to: the endpoint holds the store, the store the
        // database. The file must be closed before it is removed.
        _endpoint.reset();
        _sessions.reset();
        _database.reset();
        const auto file = Fuzzing::Directory() / "service.db";
        // SQLite keeps recent writes in "-wal" and its index in "-shm"; left behind, they would
        // belong to the old database. Removing a file that isn't there is no error.
        for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(file.string() + suffix);
        _database = std::make_unique<Service::SqliteDatabase>(file, WAL_LIMIT);
        // The migration comes first, since the insert needs its players table.
        _database->Write([](Service::Connection& db) {
            Service::Schema::Migrate(db);
            db.ExecuteScript(
                "INSERT INTO players (id, username, username_key, password_hash, edad, recovery_method, answer_hash, "
                "created_at) VALUES (1, 'ana', 'ana', 'x', '7', 1, 'x', 0);");
        });
        _sessions = std::make_unique<Service::SessionStore>(*_database);
        _endpoint = std::make_unique<Service::SessionReportEndpoint>(*_sessions, _clock, _log);
    }

    FixedClock _clock;
    Service::ServiceLog _log;
    std::unique_ptr<Service::Database> _database;
    std::unique_ptr<Service::SessionStore> _sessions;
    std::unique_ptr<Service::SessionReportEndpoint> _endpoint;
    std::uint64_t _uses = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Kept between inputs, so sessions stored by one input may still be there for the next.
    static Service_ service;
    const std::string text(reinterpret_cast<const char*>(data), size);
    const auto form =
        Service::FormFields::Parse(Kelvo::Framework::Managers::FormEncoder::Encode({{"game_sessions", text}}));
    Check(form.has_value());
    const auto reply = service.endpoint().Handle(*form, "127.0.0.1");
    Check(reply.status == 200);
    const auto result = Platform::Json::TryRead<ReportSessionsResultData>(reply.body);
    Check(static_cast<bool>(result));

    // The app's own reading of the same text decides which answer is right.
    const auto report = Platform::Json::TryRead<ReportSessionsData>(text);
    if (!report) {
        Check(result->s == static_cast<int>(Kelvo::Framework::Web::EReportSessionsResult::MissingParameters));
        return 0;
    }
    Check(result->s == static_cast<int>(Kelvo::Framework::Web::EReportSessionsResult::Ok));
    // Three sessions with one processed must leave two in `noprocessed`; an empty list gives 0 +
    // 0.
    Check(result->processed + result->noprocessed == static_cast<int>(report->game_sessions.size()));
    Check(result->trophies <= result->processed);
    return 0;
}
