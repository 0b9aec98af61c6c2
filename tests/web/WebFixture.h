#pragma once

#include "core/PimApp.h"
#include "web/PimComunications.h"

#include "support/ServiceFixture.h"

namespace WebTesting {

// The service fixture with the app manager in the scene, diagnostic lines on.
class WebFixture : public Testing::ServiceFixture {
protected:
    using PimApp = Kelvo::Framework::Managers::PimApp;
    using PimComunications = Kelvo::Framework::Managers::PimComunications;

    PimApp& app = AddApp();

    static constexpr const char* CONTENT_TYPE = "application/x-www-form-urlencoded";

    bool Finish(const Platform::Http::WebRequest& request) {
        return StepUntil([&] { return request.IsDone(); });
    }

private:
    PimApp& AddApp() {
        auto& added = engine.CreateObject("PimApp").AddComponent<PimApp>();
        added.debug = true;
        return added;
    }
};

}  // namespace WebTesting
