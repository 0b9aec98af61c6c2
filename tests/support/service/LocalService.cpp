#include "support/service/LocalService.h"

#include "service/ServiceLog.h"
#include "service/SystemClock.h"
#include "service/WebService.h"
#include "service/db/Connection.h"

#include <stdexcept>

namespace Testing {

namespace {

std::filesystem::path DataDir(const TempDir& dir) { return dir.path() / "data"; }

}  // namespace

struct LocalService::Running {
    Service::SystemClock clock;
    Service::ServiceLog log;
    std::unique_ptr<Service::WebService> service;
};

LocalService::LocalService() : _running(std::make_unique<Running>()) {
    Service::ServiceOptions options;
    options.port = 0;
    options.probePort = 0;
    options.dataDir = DataDir(_dir);
    options.hashOps = 1;
    options.hashMemKib = 8;
    options.threads = 8;
    options.token = TOKEN;
    _running->service = std::make_unique<Service::WebService>(options, _running->clock, _running->log);
    _running->service->Start();
    _host = "127.0.0.1:" + std::to_string(_running->service->port());
    _probeUrl = "http://127.0.0.1:" + std::to_string(_running->service->probePort()) + "/";
    _caFile = _running->service->tls().authority.string();
}

LocalService::~LocalService() { Stop(); }

std::string LocalService::host() const { return _host; }
std::string LocalService::probeUrl() const { return _probeUrl; }
std::string LocalService::caFile() const { return _caFile; }

void LocalService::SetQuestionStatus(const std::string& id, const std::string& status) {
    Service::Connection db(DataDir(_dir) / "pimapp-service.db");
    auto statement = db.Prepare("UPDATE questions SET status = ?1 WHERE id = ?2;");
    statement.Bind(1, status).Bind(2, id).Run();
    if (db.changes() != 1) throw std::runtime_error("no catalogue question " + id);
}

void LocalService::Stop() {
    if (_running->service) _running->service->Stop();
}

}  // namespace Testing
