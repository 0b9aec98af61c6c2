#pragma once

#include "harness/ServiceHarness.h"
#include "platform/http/WebRequest.h"
#include "support/EngineFixture.h"
#include "support/NetworkSteps.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace Testing {

// Made before the engine so that it goes after it: the app's client closes its
// connections first, and the service stops without waiting for idle ones.
struct ServiceFirst {
    ServiceHarness service;
};

// The app's own service client, as the app configures it, against the service.
class AppClientFixture : public ServiceFirst, public EngineFixture {
protected:
    AppClientFixture() {
        const std::string host = "127.0.0.1:" + std::to_string(service.Service().port());
        std::filesystem::create_directories(resourceDir.path() / "config");
        std::ofstream(resourceDir.path() / "config" / "service.json")
            << R"({"developmentHost":")" << host << R"(","productionHost":")" << host
            << R"(","probeUrl":"http://127.0.0.1:)" << service.Service().probePort() << R"(/","appToken":")"
            << ServiceHarness::TOKEN << R"(","caFile":")" << service.CaFile() << R"("})";
    }
    // The body of `request` once it is done, which it must be without an error.
    std::string Finish(const Platform::Http::WebRequest& request) {
        EXPECT_TRUE(StepUntil(engine, [&] { return request.IsDone(); }));
        EXPECT_EQ(request.error(), "");
        return request.text();
    }
};

}  // namespace Testing
