#include "harness/ServiceHarness.h"

namespace Testing {

std::unique_ptr<HttpsClient> ServiceHarness::Client(std::optional<std::string> token) const {
    return std::make_unique<HttpsClient>(ApiUrl(), CaFile(), std::move(token));
}

std::unique_ptr<HttpsClient> ServiceHarness::ClientFrom(const std::string& sourceAddress) const {
    return std::make_unique<HttpsClient>(ApiUrl(), CaFile(), std::string(TOKEN), sourceAddress);
}

}  // namespace Testing
