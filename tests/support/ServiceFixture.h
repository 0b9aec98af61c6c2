#pragma once

#include "support/EngineFixture.h"
#include "support/NetworkSteps.h"
#include "support/server/TestHttpServer.h"

#include <filesystem>
#include <fstream>
#include <string>

namespace Testing {

// The servers, made before the engine so that they go after it: the client closes its
// connections first and the servers stop without waiting for idle ones.
struct ServiceServers {
    TestHttpServer service;
    TestHttpServer probe{TestHttpServer::Scheme::Http, 4};
};

// An engine whose service settings point at in-process servers: both service hosts at
// `service` (HTTPS, trusted through the test certificate) and the probe URL at `probe`
// (plain HTTP), with the token TOKEN.
class ServiceFixture : public ServiceServers, public EngineFixture {
protected:
    static constexpr const char* TOKEN = "0123456789abcdef0123456789abcdef01234567";

    ServiceFixture() {
        WriteServiceSettings(service.HostAndPort(), service.HostAndPort(), probe.Origin() + "/", TOKEN,
                             TestHttpServer::CaFile());
    }

    // Replaces resources/config/service.json; read by the next run that asks for it.
    void WriteServiceSettings(const std::string& developmentHost, const std::string& productionHost,
                              const std::string& probeUrl, const std::string& appToken, const std::string& caFile) {
        WriteServiceSettingsText("{\"developmentHost\":\"" + developmentHost + "\",\"productionHost\":\"" +
                                 productionHost + "\",\"probeUrl\":\"" + probeUrl + "\",\"appToken\":\"" + appToken +
                                 "\",\"caFile\":\"" + caFile + "\"}");
    }
    void WriteServiceSettingsText(const std::string& json) {
        std::filesystem::create_directories(resourceDir.path() / "config");
        std::ofstream(resourceDir.path() / "config" / "service.json", std::ios::trunc) << json;
    }

    template <class Done>
    bool StepUntil(Done done, float dt = 0.0f) {
        return Testing::StepUntil(engine, done, dt);
    }
};

}  // namespace Testing
