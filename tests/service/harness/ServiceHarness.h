#pragma once

#include "harness/HttpsClient.h"
#include "harness/ManualClock.h"
#include "harness/SafeLogCapture.h"
#include "service/ServiceLog.h"
#include "service/WebService.h"
#include "support/TempDir.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace Testing {

// The service running in this process on ephemeral loopback ports, with its own data
// directory, the cheapest Argon2id cost and a clock the test moves.
class ServiceHarness {
public:
    static constexpr const char* TOKEN = "0123456789abcdef0123456789abcdef01234567";

    using Adjust = std::function<void(Service::ServiceOptions&)>;

    // `adjust` may change the test options before the service starts.
    explicit ServiceHarness(const Adjust& adjust = {});
    ~ServiceHarness();

    void Restart();

    [[nodiscard]] std::string BaseUrl() const;
    [[nodiscard]] std::string ApiUrl() const { return BaseUrl() + "/wsmobile/v1"; }
    [[nodiscard]] std::string CaFile() const;
    [[nodiscard]] const std::filesystem::path& DataDir() const { return _options.dataDir; }
    // A client of the API that verifies the development certificate and sends `token`.
    [[nodiscard]] std::unique_ptr<HttpsClient> Client(std::optional<std::string> token = std::string(TOKEN)) const;
    // A client with the app token connecting from `sourceAddress` (127.0.0.x).
    [[nodiscard]] std::unique_ptr<HttpsClient> ClientFrom(const std::string& sourceAddress) const;

    // Runs fixed SQL on the service's database through a connection of its own, to set
    // up states that no request leads to.
    void ExecuteOnDatabase(const std::string& sql) const;
    // The first column of the first row of a fixed query on the service's database.
    [[nodiscard]] std::int64_t QueryNumber(const std::string& sql) const;

    [[nodiscard]] Service::WebService& Service() { return *_service; }
    [[nodiscard]] ManualClock& Clock() { return _clock; }
    [[nodiscard]] SafeLogCapture& Log() { return _capture; }

private:
    TempDir _dir;
    Service::ServiceOptions _options;
    ManualClock _clock;
    Service::ServiceLog _log;
    SafeLogCapture _capture{_log};
    std::unique_ptr<Service::WebService> _service;
};

}  // namespace Testing
