#pragma once

#include "OfflineRoad.h"
#include "PanelDriver.h"
#include "app/AppRoad.h"
#include "app/HeadlessPlayer.h"
#include "platform/backends/null/NullUrlOpener.h"
#include "platform/input/UrlHandler.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"
#include "support/server/TestHttpServer.h"
#include "support/service/LocalService.h"
#include "web/PimComunications.h"

#include <gmock/gmock.h>

#include <memory>
#include <optional>

// The whole app (AppRoad: the first scene's start-up road, then the game) on a device
// whose storage outlives a run, driven through its panels. The service it talks to is the
// subclass's.
class AppRunFixture : public ::testing::Test {
protected:
    static constexpr const char* UI = "PimApp/PimAppUI/";

    struct Run {
        Platform::Engine engine;
        Testing::LogCapture log{engine.log()};
        PanelDriver user{engine, UseHeadlessDevices(engine)};
        Platform::NullUrlOpener& browser =
            Platform::UrlHandler::Of(engine).SetOpener(std::make_unique<Platform::NullUrlOpener>(engine.log()));
        std::optional<AppRoad> road;

        explicit Run(const Testing::TempDir& device)
            : engine(Platform::EngineConfig{device.path(), Platform::Resources::DefaultRoot()}) {}
        ~Run() {
            if (!engine.HasQuit()) engine.Quit();
        }
    };

    // Starts the app on `device` in `language` with the service at `host` and the
    // connectivity probe at `probeUrl`.
    static std::unique_ptr<Run> StartWith(const Testing::TempDir& device, const std::string& host,
                                          const std::string& probeUrl, const std::string& token,
                                          const std::string& caFile, Platform::SystemLanguage language) {
        auto run = std::make_unique<Run>(device);
        run->engine.system().systemLanguage = language;
        using Kelvo::Framework::Managers::PimComunications;
        auto settings = PimComunications::Settings();
        settings.developmentHost = settings.productionHost = host;
        settings.probeUrl = probeUrl;
        settings.appToken = token;
        settings.caFile = caFile;
        PimComunications::UseSettings(settings);
        run->road.emplace(run->engine);
        return run;
    }

    static std::string Path(const std::string& rest) { return std::string(UI) + rest; }

    // The login panel after the splash and the version check, ready for taps.
    static ::testing::AssertionResult AtTheLoginPanel(Run& run) {
        run.user.Wait(0.1);  // every panel is shown until the scene's start hides it
        if (!run.user.WaitUntil([&] { return run.user.Shown(Path("LoginPanel/PanelLogin/UserName")); }, 20.0))
            return ::testing::AssertionFailure() << "the login panel never showed";
        run.user.Wait(0.6);
        return ::testing::AssertionSuccess();
    }
    // Waits for a panel's content to show and its opening to end.
    static ::testing::AssertionResult Opened(Run& run, const std::string& content) {
        if (!run.user.WaitUntil([&] { return run.user.Shown(Path(content)); }))
            return ::testing::AssertionFailure() << content << " never showed";
        run.user.Wait(0.6);
        return ::testing::AssertionSuccess();
    }
    // Errors other than the failed requests of a run without the service.
    static std::vector<std::string> Errors(const Run& run) { return run.log.Errors(AppTesting::CONNECTION_ERROR); }
};

// Against the reference service in this process over TLS. A run with the service "down"
// keeps the probe answering, so the start-up still reaches the login panel while every
// service request fails.
class AccountRoadFixture : public AppRunFixture {
protected:
    static constexpr const char* NOBODY = "127.0.0.1:1";

    // Made before every run's engine, so they go after it.
    Testing::LocalService service;
    Testing::TestHttpServer probe{Testing::TestHttpServer::Scheme::Http, 4};

    AccountRoadFixture() { probe.Answer("GET", "/", {200, "ok", "text/plain"}); }

    std::unique_ptr<Run> Start(const Testing::TempDir& device, bool serviceUp,
                               Platform::SystemLanguage language = Platform::SystemLanguage::Spanish) {
        return StartWith(device, serviceUp ? service.Host() : NOBODY,
                         serviceUp ? service.ProbeUrl() : probe.Origin() + "/", Testing::LocalService::TOKEN,
                         service.CaFile(), language);
    }
};
