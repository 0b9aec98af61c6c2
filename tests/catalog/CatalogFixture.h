#pragma once

#include "core/PimApp.h"
#include "persistence/PimCache.h"
#include "support/ServiceFixture.h"
#include "web/PimComunications.h"

#include <string>

// The local test servers, an app manager, the service client and the key-value cache.
class CatalogFixture : public Testing::ServiceFixture {
protected:
    using PimApp = Kelvo::Framework::Managers::PimApp;
    using PimCache = Kelvo::Framework::Managers::PimCache;

    static constexpr const char* TERMS = "/wsmobile/v1/catalog/terms";
    static constexpr const char* PRIVACY = "/wsmobile/v1/catalog/privacy";
    static constexpr const char* QUESTIONS = "/wsmobile/v1/catalog/question";

    PimApp* app = nullptr;

    explicit CatalogFixture(bool debug = true) {
        {
            auto scope = engine.Construct();
            app = &engine.CreateObject("PimApp").AddComponent<PimApp>();
            app->debug = debug;
            engine.CreateObject("PimComunications").AddComponent<Kelvo::Framework::Managers::PimComunications>();
            engine.CreateObject("PimCache").AddComponent<PimCache>();
        }
        log.Clear();  // the cache's own start
    }

    // Every request fails from here on: the service hosts name a port nobody listens on.
    // Only before the run's first request, which reads the settings once.
    void GoOffline() {
        WriteServiceSettings("127.0.0.1:1", "127.0.0.1:1", probe.Origin() + "/", TOKEN,
                             Testing::TestHttpServer::CaFile());
    }
    // Steps until no download (and no panel animation) is left running.
    void Settle() {
        ASSERT_TRUE(StepUntil([&] { return engine.tasks().runningCount() == 0; }, 0.02f));
    }
};
