/*
 * Runs a WebService inside the test process on a data directory, clock and log owned by the
 * harness. The constructor fills the options, lets `adjust` change them and starts the service;
 * the destructor stops it. Clients take their address and CA file from the running service, while
 * the database methods open the database file through their own connection.
 */
#include "harness/ServiceHarness.h"

#include "service/db/Connection.h"

namespace Testing {

ServiceHarness::ServiceHarness(const Adjust& adjust) {
    // Port 0 lets the system pick a free port, which BaseUrl then asks the service for.
    _options.port = 0;
    _options.probePort = 0;
    _options.dataDir = _dir.path() / "data";
    _options.hashOps = 1;
    _options.hashMemKib = 8;
    _options.threads = 4;
    _options.token = TOKEN;
    if (adjust) adjust(_options);
    _service = std::make_unique<Service::WebService>(_options, _clock, _log);
    _service->Start();
}

ServiceHarness::~ServiceHarness() { _service->Stop(); }

// The new service gets the same options, data directory, clock and log. Its port may differ, so a
// client made earlier may hold an outdated URL.
void ServiceHarness::Restart() {
    _service->Stop();
    _service = std::make_unique<Service::WebService>(_options, _clock, _log);
    _service->Start();
}

std::string ServiceHarness::BaseUrl() const { return "https://127.0.0.1:" + std::to_string(_service->port()); }

std::string ServiceHarness::CaFile() const { return _service->tls().authority.string(); }

std::unique_ptr<HttpsClient> ServiceHarness::Client(std::optional<std::string> token) const {
    return std::make_unique<HttpsClient>(ApiUrl(), CaFile(), std::move(token));
}

std::unique_ptr<HttpsClient> ServiceHarness::ClientFrom(const std::string& sourceAddress) const {
    return std::make_unique<HttpsClient>(ApiUrl(), CaFile(), std::string(TOKEN), sourceAddress);
}

}  // namespace Testing

namespace Testing {

void ServiceHarness::ExecuteOnDatabase(const std::string& sql) const {
    Service::Connection(_options.dataDir / "pimapp-service.db").ExecuteScript(sql);
}

std::int64_t ServiceHarness::QueryNumber(const std::string& sql) const {
    Service::Connection connection(_options.dataDir / "pimapp-service.db");
    Service::Statement statement = connection.Prepare(sql);
    // A query without rows gives -1, which a test can tell from a count of 0.
    return statement.Step() ? statement.Integer(0) : -1;
}

}  // namespace Testing
