/*
 * Starts a WebService on construction, keeps what a client needs to reach it, and stops it on
 * request or at destruction.
 */
#include "ReferenceService.h"

#include <utility>

namespace RoadTesting {

ReferenceService::ReferenceService() {
    Service::ServiceOptions options;
    options.port = 0;
    options.probePort = 0;
    options.dataDir = _dir.path() / "data";
    options.hashOps = 1;
    options.hashMemKib = 8;
    options.threads = 8;
    options.token = TOKEN;
    _service = std::make_unique<Service::WebService>(options, _clock, _log);
    _service->Start();
    _running = true;
    // Port 0 lets the system choose, so the real numbers are known only after Start().
    _port = _service->port();
    _probePort = _service->probePort();
    _caFile = _service->tls().authority.string();
}

ReferenceService::~ReferenceService() { Stop(); }

void ReferenceService::Stop() {
    // Clears the flag as it tests it, so the destructor does nothing after an explicit Stop().
    if (!std::exchange(_running, false)) return;
    _service->Stop();
}

std::string ReferenceService::Host() const { return "127.0.0.1:" + std::to_string(_port); }

std::string ReferenceService::ProbeUrl() const { return "http://127.0.0.1:" + std::to_string(_probePort) + "/"; }

std::string ReferenceService::CaFile() const { return _caFile; }

}  // namespace RoadTesting
