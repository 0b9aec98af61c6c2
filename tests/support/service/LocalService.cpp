#include "support/service/LocalService.h"

#include "service/ServiceLog.h"
#include "service/SystemClock.h"
#include "service/WebService.h"
#include "service/db/sqlite/SqliteConnection.h"
#include "support/service/ManualClock.h"
#include "support/service/SafeLogCapture.h"

#include <stdexcept>

namespace Testing {

struct LocalService::Parts {
    explicit Parts(std::int64_t start) : clock(start) {}

    Service::ServiceOptions options;
    ManualClock clock;
    Service::ServiceLog log;
    SafeLogCapture capture{log};
    std::unique_ptr<Service::WebService> service;

    [[nodiscard]] std::filesystem::path Database() const { return options.dataDir / "pimapp-service.db"; }
};

LocalService::LocalService(const Adjust& adjust, ClockStart start)
    : _parts(std::make_unique<Parts>(start == ClockStart::Now ? Service::SystemClock().NowSeconds()
                                                              : ManualClock::START)) {
    auto& options = _parts->options;
    options.port = 0;
    options.probePort = 0;
    options.dataDir = _dir.path() / "data";
    options.hashOps = 1;
    options.hashMemKib = 8;
    options.threads = 4;
    options.token = TOKEN;
    if (adjust) adjust(options);
    Start();
}

LocalService::~LocalService() { Stop(); }

void LocalService::Start() {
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

void LocalService::SetQuestionStatus(const std::string& id, const std::string& status) {
    Service::SqliteConnection db(_parts->Database());
    auto statement = db.Prepare("UPDATE questions SET status = ?1 WHERE id = ?2;");
    statement.Bind(1, status).Bind(2, id).Run();
    if (db.changes() != 1) throw std::runtime_error("no catalogue question " + id);
}

void LocalService::ExecuteOnDatabase(const std::string& sql) const {
    Service::SqliteConnection(_parts->Database()).ExecuteScript(sql);
}

std::int64_t LocalService::QueryNumber(const std::string& sql) const {
    Service::SqliteConnection connection(_parts->Database());
    Service::Statement statement = connection.Prepare(sql);
    return statement.Step() ? statement.Integer(0) : -1;
}

Service::WebService& LocalService::Service() { return *_parts->service; }
ManualClock& LocalService::Clock() { return _parts->clock; }
SafeLogCapture& LocalService::Log() { return _parts->capture; }

}  // namespace Testing
