/*
 * Sets up an app against local servers and offers the helpers with which the persistence tests
 * seed files, move time on and inspect the outcome. The constructor makes the probe answer 200, so
 * a flush finds a connection unless a test says otherwise. A typical test logs in, calls the save
 * cache, runs Settle and then looks at File or RequestsTo. File names start with a slash, because
 * Path only appends them to the data directory.
 */
#pragma once

#include "core/KelvoSerialization.h"
#include "core/PimApp.h"
#include "persistence/PimSaveCache.h"
#include "platform/toolkit/LayoutElement.h"
#include "support/ServiceFixture.h"
#include "ui/PimAppUI.h"
#include "web/PimComunications.h"

// The local test servers, an app manager in debug mode, the service client, the save
// cache and a UI root with an access icon.
class UploadFixture : public Testing::ServiceFixture {
protected:
    using PimApp = Kelvo::Framework::Managers::PimApp;
    using PimSaveCache = Kelvo::Framework::Managers::PimSaveCache;
    using GameSessionData = Kelvo::Framework::Web::GameSessionData;
    using ReportSessionsData = Kelvo::Framework::Web::ReportSessionsData;
    using KelvoSerialization = Kelvo::Framework::Utils::KelvoSerialization;

    static constexpr const char* REPORT = "/wsmobile/v1/game/reportsessions";
    static constexpr const char* LOAD = "/wsmobile/v1/game/loadgame";

    PimApp* app = nullptr;
    Platform::GameObject* accessIcon = nullptr;

    UploadFixture() {
        auto scope = engine.Construct();
        app = &engine.CreateObject("PimApp").AddComponent<PimApp>();
        app->debug = true;
        engine.CreateObject("PimComunications").AddComponent<Kelvo::Framework::Managers::PimComunications>();
        engine.CreateObject("PimSaveCache").AddComponent<PimSaveCache>();
        auto& root = engine.CreateObject("UI");
        auto& ui = root.AddComponent<Kelvo::Framework::UI::PimAppUI>();
        accessIcon = &engine.CreateObject("AccessIcon", &root);
        ui.accessIcon = &accessIcon->AddComponent<Platform::Toolkit::LayoutElement>();
        probe.Answer("GET", "/", {200, "ok", "text/plain"});
    }

    bool IconOn() const { return accessIcon->activeSelf(); }
    std::string Path(const std::string& name) { return engine.storage().persistentDataPath() + name; }
    // Holds no value once the file is gone, which is how the tests recognise a deletion.
    std::optional<std::string> File(const std::string& name) { return engine.storage().ReadAllText(Path(name)); }
    void Put(const std::string& name, const std::string& text) {
        // A failed ASSERT_TRUE returns from this helper only, and it compiles here because the
        // helper returns void.
        ASSERT_TRUE(engine.storage().WriteAllText(Path(name), text));
    }
    std::vector<Testing::RecordedRequest> RequestsTo(const std::string& target) const {
        std::vector<Testing::RecordedRequest> out;
        // Compares the whole target, which keeps reports and loads apart although both go to the
        // same server.
        for (auto& r : service.Requests())
            if (r.target == target) out.push_back(r);
        return out;
    }
    // Steps until no flush or load is left waiting on the network.
    void Settle() {
        // A flush counts as a running task until it ends, whatever its outcome, so files and icon
        // can be checked after this.
        StepUntil([&] { return engine.tasks().runningCount() == 0; });
    }
    // Players differ by id only; the name is the same for all of them.
    void LogIn(const std::string& id) { PimApp::SetPlayerData(PimApp::PlayerData(id, "ana")); }
    static GameSessionData Session(const std::string& player, const std::string& tag) {
        GameSessionData s;
        s.player_id = player;
        s.game_id = 5;
        // The tag is the sole entry of game_info, where tests read it back to tell sessions apart.
        s.game_info = std::vector<std::string>{tag};
        s.game_data = "{\"nivel\":2}";
        s.date_start = s.date_end = "2024-03-05 07:08:09";
        s.user_agent = "test OS";
        return s;
    }

public:
    // The decoded value of a form field of a recorded body.
    static std::string FormValue(const std::string& body, const std::string& field);
};
