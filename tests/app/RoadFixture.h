#pragma once

#include "accounts/ActiveSessionPanel.h"
#include "accounts/LoginPanel.h"
#include "app/AppRoad.h"
#include "core/KelvoSerialization.h"
#include "core/PimApp.h"
#include "core/PimAppPluginBridge.h"
#include "engagement/TrophiesPanel.h"
#include "engagement/VersionUpdatePanel.h"
#include "platform/engine/Engine.h"
#include "records/SessionRecords.h"
#include "support/LogCapture.h"
#include "support/NetworkSteps.h"
#include "support/ServiceFixture.h"
#include "support/TempDir.h"
#include "ui/PimAppUI.h"
#include "web/PimComunications.h"

#include <gtest/gtest.h>

#include <optional>

namespace AppTesting {

// The app as it starts (its first scene, its own resources) against the in-process test
// servers: the service over TLS and the probe over HTTP, each answering as a test says.
class RoadFixture : public Testing::ServiceServers, public ::testing::Test {
protected:
    using PimApp = Kelvo::Framework::Managers::PimApp;
    using PimAppUI = Kelvo::Framework::UI::PimAppUI;
    static constexpr const char* VERSION = "/wsmobile/v1/game/validate_version";
    static constexpr const char* TROPHIES = "/wsmobile/v1/game/trophies";
    static constexpr const char* LOGIN = "/wsmobile/v1/user/session";
    static constexpr const char* REPORT = "/wsmobile/v1/game/reportsessions";
    static constexpr const char* NO_NEW_VERSION = R"({"s":500,"m":"No hay version nueva","version":null})";
    static constexpr float FRAME = 1.0f / 60.0f;

    Testing::TempDir data;
    Platform::Engine engine{Platform::EngineConfig{data.path(), Platform::Resources::DefaultRoot()}};
    Testing::LogCapture log{engine.log()};
    std::optional<AppRoad> road;

    RoadFixture() {
        using Kelvo::Framework::Managers::PimComunications;
        auto settings = PimComunications::Settings();
        settings.developmentHost = settings.productionHost = service.HostAndPort();
        settings.probeUrl = probe.Origin() + "/";
        settings.caFile = Testing::TestHttpServer::CaFile();
        PimComunications::UseSettings(settings);
        probe.Answer("GET", "/", {200, "ok", "text/plain"});
        service.Answer("POST", VERSION, {200, NO_NEW_VERSION});
    }

    PimAppUI& ui() { return *PimAppUI::Instance(); }
    // The first scene, past its first frame: the panels have hidden themselves.
    void Start() {
        road.emplace(engine);
        engine.Step(FRAME);
    }
    // Frames of 1/60 s until `done` holds, at most `seconds` of game time, the network
    // given a moment before each.
    template <class Done>
    bool RunUntil(Done done, double seconds = 15.0) {
        return Testing::RunUntil(engine, done, seconds);
    }
    void RunFor(double seconds) { Testing::RunFor(engine, seconds); }
    static bool Open(const Kelvo::Framework::UI::PanelBase* panel) {
        return panel != nullptr && panel->gameObject().activeSelf();
    }
    // The first line that is `text`, or begins with it; -1 when none does.
    std::ptrdiff_t LineOf(std::string_view text, bool prefix = false) const {
        const auto& lines = log.Lines();
        for (std::size_t i = 0; i < lines.size(); ++i)
            if (prefix ? lines[i].text.starts_with(text) : lines[i].text == text) return static_cast<std::ptrdiff_t>(i);
        return -1;
    }
    // The road's requests: the service's POSTs (the catalog GETs of the panels aside).
    std::vector<Testing::RecordedRequest> Posts() const {
        std::vector<Testing::RecordedRequest> posts;
        for (const auto& r : service.Requests())
            if (r.method == "POST") posts.push_back(r);
        return posts;
    }
    std::size_t RequestsTo(const std::string& target) const {
        std::size_t n = 0;
        for (const auto& r : service.Requests()) n += r.target == target ? 1 : 0;
        return n;
    }
    // The stored active session of an earlier login.
    static void StoreActiveSession(const std::string& id, const std::string& name) {
        using Kelvo::Framework::Utils::KelvoSerialization;
        Kelvo::Framework::Managers::PimAppPluginBridge::SetLoggedUserInfo(
            KelvoSerialization::ToJson(PimApp::LoggedUserData(PimApp::PlayerData(id, name), "2024-03-05 07:08:09")));
    }
    // The road of a player confirmed from the stored session, without trophies, to play.
    void PlayAs(const std::string& id, const std::string& name) {
        StoreActiveSession(id, name);
        service.Answer("POST", TROPHIES, {200, R"({"s":600,"m":"MSG_600","trophies":0})"});
        Start();
        ASSERT_TRUE(RunUntil([&] { return Open(ui().activeSessionPanel.Get()); }));
        RunFor(0.6);
        ui().activeSessionPanel->ConfirmUser();
        ASSERT_TRUE(RunUntil([&] { return road->inGame(); }));
    }
    std::vector<Kelvo::Framework::Web::GameSessionData> Stored(const std::string& id) {
        const auto text =
            engine.storage().ReadAllText(engine.storage().persistentDataPath() + "/sessionsCache_" + id + ".db");
        if (!text) return {};
        auto read =
            Kelvo::Framework::Utils::KelvoSerialization::TryFromJson<Kelvo::Framework::Web::ReportSessionsData>(*text);
        return read ? read->game_sessions : std::vector<Kelvo::Framework::Web::GameSessionData>{};
    }
};

}  // namespace AppTesting
