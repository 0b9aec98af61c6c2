#pragma once

#include "service/ServiceClock.h"
#include "service/ServiceLog.h"
#include "service/options/ServiceOptions.h"
#include "service/security/DevCertificate.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Service {

// The running service: the database (created, migrated and seeded at start), the
// HTTPS listener of the API and the plain-HTTP listener of the connectivity probe
// (event-driven, with connection limits), the request pool and the hashing pool. A
// test owns one the way main does.
class WebService {
public:
    WebService(ServiceOptions options, const ServiceClock& clock, ServiceLog& log);
    WebService(const WebService&) = delete;
    WebService& operator=(const WebService&) = delete;
    ~WebService();

    // Throws std::runtime_error with a message for the operator when the service
    // cannot start (database, seed, certificate, a port in use).
    void Start();
    // Stops accepting, lets the requests in progress finish and closes the database.
    void Stop();

    // Valid after Start: the ports actually bound, and the TLS files in use.
    [[nodiscard]] int port() const;
    [[nodiscard]] int probePort() const;
    [[nodiscard]] const TlsFiles& tls() const;
    // Password and answer hashes computed since the start.
    [[nodiscard]] std::uint64_t hashesComputed() const;
    // Request bodies and replies held in memory now (0 when not running).
    [[nodiscard]] std::size_t bytesHeld() const;

private:
    struct Running;

    ServiceOptions _options;
    const ServiceClock& _clock;
    ServiceLog& _log;
    std::unique_ptr<Running> _running;
};

}  // namespace Service
