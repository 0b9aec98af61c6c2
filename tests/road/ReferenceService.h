#pragma once

#include "service/ServiceLog.h"
#include "service/SystemClock.h"
#include "service/WebService.h"
#include "support/TempDir.h"

#include <memory>
#include <string>

namespace RoadTesting {

// The reference service in this process on ephemeral loopback ports, with its own
// database (seeded with the demo players), the cheapest password hashing and the token
// TOKEN.
class ReferenceService {
public:
    static constexpr const char* TOKEN = "0123456789abcdef0123456789abcdef01234567";

    ReferenceService();
    ~ReferenceService();

    // Stops accepting: from then on every request fails to connect.
    void Stop();

    [[nodiscard]] std::string Host() const;
    [[nodiscard]] std::string ProbeUrl() const;
    [[nodiscard]] std::string CaFile() const;

private:
    Testing::TempDir _dir;
    Service::SystemClock _clock;
    Service::ServiceLog _log;
    std::unique_ptr<Service::WebService> _service;
    int _port = 0;
    int _probePort = 0;
    std::string _caFile;
    bool _running = false;
};

}  // namespace RoadTesting
