#pragma once

#include "harness/HttpsClient.h"
#include "service/WebService.h"
#include "support/service/LocalService.h"
#include "support/service/ManualClock.h"
#include "support/service/SafeLogCapture.h"

#include <memory>
#include <optional>
#include <string>

namespace Testing {

// The in-process service on its fixed day, with the service tests' own HTTPS clients of
// its API.
class ServiceHarness : public LocalService {
public:
    explicit ServiceHarness(const Adjust& adjust = {}) : LocalService(adjust, ClockStart::FixedDay) {}

    // A client of the API that verifies the development certificate and sends `token`.
    [[nodiscard]] std::unique_ptr<HttpsClient> Client(std::optional<std::string> token = std::string(TOKEN)) const;
    // A client with the app token connecting from `sourceAddress` (127.0.0.x).
    [[nodiscard]] std::unique_ptr<HttpsClient> ClientFrom(const std::string& sourceAddress) const;
};

}  // namespace Testing
