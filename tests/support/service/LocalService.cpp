/*
 * Runs a WebService inside the test's process and gives the test its own ways to the clock, the
 * log and the store. The options get test defaults, then the caller's changes, then a PostgreSQL
 * database if the run uses one, and only after that is the service built. Options, clock and log
 * outlast a restart, while the service object is made anew at each start. Direct database work
 * goes through a fresh connection for each call, beside the service's own.
 */
#include "support/service/LocalService.h"

#include "service/ServiceLog.h"
#include "service/SystemClock.h"
#include "service/WebService.h"
#include "service/db/postgres/PostgresConnection.h"
#include "service/db/sqlite/SqliteConnection.h"
#include "support/service/ManualClock.h"
#include "support/service/PostgresServer.h"
#include "support/service/SafeLogCapture.h"

#include <stdexcept>

namespace Testing {

// The order of members matters: they are destroyed from the last up, so the service goes before
// the log, clock and options it was built with, and the capture before its log.
struct LocalService::Parts {
    explicit Parts(std::int64_t start) : clock(start) {}

    Service::ServiceOptions options;
    std::string createdDatabase;
    ManualClock clock;
    Service::ServiceLog log;
    SafeLogCapture capture{log};
    std::unique_ptr<Service::WebService> service;

    [[nodiscard]] std::filesystem::path Database() const { return options.dataDir / "pimapp-service.db"; }
    // A connection of its own to the service's store.
    [[nodiscard]] std::unique_ptr<Service::Connection> Open() const {
        if (options.database.empty()) return std::make_unique<Service::SqliteConnection>(Database());
        return std::make_unique<Service::PostgresConnection>(options.database);
    }
};

LocalService::LocalService(const Adjust& adjust, ClockStart start)
    : _parts(std::make_unique<Parts>(start == ClockStart::Now ? Service::SystemClock().NowSeconds()
                                                              : ManualClock::START)) {
    auto& options = _parts->options;
    // Port 0 lets the system pick a free one. The options keep the 0, so a restart picks again,
    // and Start() asks the service for the real numbers.
    options.port = 0;
    options.probePort = 0;
    options.dataDir = _dir.path() / "data";
    options.hashOps = 1;
    options.hashMemKib = 8;
    options.threads = 4;
    options.token = TOKEN;
    if (adjust) adjust(options);
    // One that `adjust` gave a database (another service's) shares it.
    if (PostgresServer::Chosen() && options.database.empty()) {
        // Noted as created only here, so the destructor drops this database but leaves one that
        // `adjust` supplied to its owner.
        options.database = _parts->createdDatabase = PostgresServer::Shared().CreateDatabase();
    }
    Start();
}

LocalService::~LocalService() {
    Stop();
    if (!_parts->createdDatabase.empty()) PostgresServer::Shared().DropDatabase(_parts->createdDatabase);
}

void LocalService::Start() {
    // The new service is constructed before the assignment destroys the previous one, so the
    // previous one has to be stopped by then, as Restart() sees to.
    _parts->service = std::make_unique<Service::WebService>(_parts->options, _parts->clock, _parts->log);
    _parts->service->Start();
    // Kept, so that a stopped service's addresses still name where nobody listens.
    _host = "127.0.0.1:" + std::to_string(_parts->service->port());
    _probeUrl = "http://127.0.0.1:" + std::to_string(_parts->service->probePort()) + "/";
    _caFile = _parts->service->tls().authority.string();
}

void LocalService::Stop() { _parts->service->Stop(); }

void LocalService::Restart() {
    Stop();
    Start();
}

const std::filesystem::path& LocalService::DataDir() const { return _parts->options.dataDir; }

// Goes by the options, not the environment, so a database given through `adjust` counts too.
bool LocalService::OnPostgres() const { return !_parts->options.database.empty(); }

void LocalService::SetQuestionStatus(const std::string& id, const std::string& status) {
    const auto db = _parts->Open();
    auto statement = db->Prepare("UPDATE questions SET status = ?1 WHERE id = ?2;");
    statement.Bind(1, status).Bind(2, id).Run();
    // An update that matches no row is no SQL error; without this check a mistyped id would pass
    // unnoticed.
    if (db->changes() != 1) throw std::runtime_error("no catalogue question " + id);
}

void LocalService::ExecuteOnDatabase(const std::string& sql) const { _parts->Open()->ExecuteScript(sql); }

std::int64_t LocalService::QueryNumber(const std::string& sql) const {
    const auto connection = _parts->Open();
    Service::Statement statement = connection->Prepare(sql);
    // A query whose own result is -1 looks the same as one without a row.
    return statement.Step() ? statement.Integer(0) : -1;
}

std::unique_ptr<Service::Connection> LocalService::OpenDatabase() const { return _parts->Open(); }

std::int64_t LocalService::LayoutVersion() const { return _parts->Open()->SchemaVersion(); }

void LocalService::SetLayoutVersion(int version) const {
    const auto db = _parts->Open();
    db->ExecuteScript("BEGIN;");
    db->SetSchemaVersion(version);
    db->ExecuteScript("COMMIT;");
}

const Service::ServiceOptions& LocalService::Options() const { return _parts->options; }

// A restart replaces this object, so a reference taken before it must not be used afterwards.
// Those to the clock and the log stay valid.
Service::WebService& LocalService::Service() { return *_parts->service; }
ManualClock& LocalService::Clock() { return _parts->clock; }
SafeLogCapture& LocalService::Log() { return _parts->capture; }

}  // namespace Testing
