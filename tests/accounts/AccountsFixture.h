/*
 * Builds a small scene of app manager, UI root and panels in a test engine and wires by hand the
 * parts the panels use, so tests can call panel methods directly and watch the outcome. The
 * constructor prepares files and scripted replies, then builds the objects, then takes one engine
 * step; a derived test starts after that, with the panels hidden. Later progress comes from
 * stepping, through Run for a stretch of engine time or StepUntil for a condition. Results are
 * read from the alert, the recording road, the stored session and the service's requests.
 */
#pragma once

#include "accounts/ActiveSessionPanel.h"
#include "accounts/LoginPanel.h"
#include "accounts/PasswordResetPanel.h"
#include "core/KelvoSerialization.h"
#include "core/PimApp.h"
#include "core/PimAppPluginBridge.h"
#include "core/PimAppRoad.h"
#include "engagement/TrophiesPanel.h"
#include "platform/http/HttpClient.h"
#include "platform/storage/Resources.h"
#include "platform/toolkit/Button.h"
#include "platform/toolkit/InputField.h"
#include "platform/toolkit/InteractionGroup.h"
#include "platform/toolkit/LayoutElement.h"
#include "platform/toolkit/Text.h"
#include "support/ServiceFixture.h"
#include "ui/AlertPanel.h"
#include "ui/PimAppUI.h"

#include <chrono>
#include <filesystem>
#include <vector>

namespace AccountsTesting {

// What the panels ask of the app manager's road, recorded.
class RecordingRoad : public Kelvo::Framework::Managers::PimAppRoad {
public:
    // A whole list instead of a last value, so tests can also tell that Initialize was not called
    // or was called more than once.
    std::vector<bool> initialized;  // the argument of each Initialize
    int startUpdated = 0;
    void Initialize(bool isInternetAvailable) override { initialized.push_back(isInternetAvailable); }
    void StartUpdated() override { ++startUpdated; }
};

// The test servers, the app's language sheets, an app manager in debug mode with a
// recording road, and a UI root with the alert, the login, active-session, trophies,
// registration and recovery panels (their parts, no looks).
class AccountsFixture : public Testing::ServiceFixture {
protected:
    using PimApp = Kelvo::Framework::Managers::PimApp;
    using EAlertType = Kelvo::Framework::UI::EAlertType;
    static constexpr const char* LOGIN = "/wsmobile/v1/user/session";
    static constexpr const char* TROPHIES = "/wsmobile/v1/game/trophies";

    // These pointers are null until Build fills them from the constructor. A derived fixture's own
    // constructor and the test bodies run later and can use them directly.
    PimApp* app = nullptr;
    RecordingRoad* road = nullptr;
    Kelvo::Framework::UI::PimAppUI* ui = nullptr;
    Kelvo::Framework::UI::AlertPanel* alert = nullptr;
    Kelvo::Framework::UI::LoginPanel* login = nullptr;
    Kelvo::Framework::UI::ActiveSessionPanel* active = nullptr;
    Kelvo::Framework::UI::PanelBase* registration = nullptr;
    Kelvo::Framework::UI::PasswordResetPanel* recovery = nullptr;

    // The sheets and replies are put in place before any component exists, so whatever a component
    // asks for when it starts is already there.
    AccountsFixture() {
        std::filesystem::copy(Platform::Resources::DefaultRoot() / "Languages", resourceDir.path() / "Languages");
        probe.Answer("GET", "/", {200, "ok", "text/plain"});
        // A default answer with no trophies, so a test that gets as far as fetching them need not
        // script one. A test can still script its own reply for the path.
        service.Answer("POST", TROPHIES, {200, R"({"s":600,"trophies":0})"});
        Build();
        engine.Step(0.05f);  // the panels' start step hides them
    }

    static bool Open(const Kelvo::Framework::UI::PanelBase* panel) { return panel->gameObject().activeSelf(); }
    // What the alert shows now.
    std::string AlertText() const { return alert->labels[static_cast<int>(alert->curretAlertType)]->text; }
    std::optional<std::string> StoredSession() const {
        return Kelvo::Framework::Managers::PimAppPluginBridge::GetLoggedUserInfo();
    }
    // Advances engine time, not wall-clock time: Run(0.6) takes about twelve steps of 0.05. Before
    // each step it waits up to 5 ms for network activity, which gives replies from the local
    // servers a chance to arrive.
    void Run(double seconds) {
        const double end = engine.time().time + seconds;
        // The small tolerance absorbs rounding: when the sum of the steps ends a hair below the
        // target, the loop stops instead of taking one step too many. Tests that look just before
        // a delay ends depend on that.
        while (engine.time().time + 1e-6 < end) {
            Platform::Http::HttpClient::Of(engine).WaitForActivity(std::chrono::milliseconds(5));
            engine.Step(0.05f);
        }
    }

private:
    void Build() {
        // The scope lives until Build returns, so all creation and wiring below falls within it;
        // the engine is first stepped afterwards, by the constructor.
        auto scope = engine.Construct();
        auto& manager = engine.CreateObject("PimApp");
        app = &manager.AddComponent<PimApp>();
        app->debug = true;
        app->gameID = 1;
        road = &manager.AddComponent<RecordingRoad>();
        auto& root = engine.CreateObject("PimAppUI", &manager);
        ui = &root.AddComponent<Kelvo::Framework::UI::PimAppUI>();
        ui->accessIcon = engine.CreateObject("AccessIcon", &root).AddComponent<Platform::Toolkit::LayoutElement>();
        // The login panel has to be made before the active-session panel, because MakeActive reads
        // login->panelLogin.
        ui->loginPanel = login = &MakeLogin(root);
        ui->activeSessionPanel = active = &MakeActive(root);
        ui->trophiesPanel = &engine.CreateObject("Trophies", &root).AddComponent<Kelvo::Framework::UI::TrophiesPanel>();
        // A plain PanelBase is enough here: the tests only open and hide this panel and look at
        // its scale.
        ui->registerPanel = registration =
            &engine.CreateObject("Register", &root).AddComponent<Kelvo::Framework::UI::PanelBase>();
        ui->resetPasswordPanel = recovery =
            &engine.CreateObject("Recovery", &root).AddComponent<Kelvo::Framework::UI::PasswordResetPanel>();
        ui->alertPanel = alert = &MakeAlert(root);
    }
    // Makes an input whose every change runs the login panel's validation, which is how typing in
    // a test enables or disables the login button. The handler reads the `login` member when it
    // fires, so that member must be set before the text first changes.
    Platform::Toolkit::InputField& Field(const char* name, Platform::GameObject& parent) {
        auto& field = engine.CreateObject(name, &parent).AddComponent<Platform::Toolkit::InputField>();
        field.onValueChanged.Connect([this](const std::string& text) { login->ValidateUserPassword(text); }).Release();
        return field;
    }
    Kelvo::Framework::UI::LoginPanel& MakeLogin(Platform::GameObject& root) {
        auto& object = engine.CreateObject("Login", &root);
        object.AddComponent<Platform::Toolkit::InteractionGroup>();
        auto& panel = object.AddComponent<Kelvo::Framework::UI::LoginPanel>();
        // Set here already, ahead of the assignment in Build, because the handlers that Field
        // connects go through this member.
        login = &panel;
        auto& content = engine.CreateObject("PanelLogin", &object);
        panel.panelLogin = content;
        panel.userNameField = Field("UserName", content);
        panel.passwordField = Field("Password", content);
        panel.loginButton = engine.CreateObject("LoginButton", &content).AddComponent<Platform::Toolkit::Button>();
        panel.closeButton = engine.CreateObject("CloseButton", &object).AddComponent<Platform::Toolkit::Button>();
        panel.versionLabel = engine.CreateObject("Version", &content).AddComponent<Platform::Toolkit::Text>();
        return panel;
    }
    Kelvo::Framework::UI::ActiveSessionPanel& MakeActive(Platform::GameObject& root) {
        auto& object = engine.CreateObject("ActiveSession", &root);
        object.AddComponent<Platform::Toolkit::InteractionGroup>();
        auto& panel = object.AddComponent<Kelvo::Framework::UI::ActiveSessionPanel>();
        panel.PanelActiveSession = engine.CreateObject("PanelActiveSession", &object);
        panel.userNameLabel = engine.CreateObject("UserName", &object).AddComponent<Platform::Toolkit::Text>();
        // Both panels refer to the same content object, so the active-session panel can act on the
        // login's content when the player is denied.
        panel.panelL = login->panelLogin;
        return panel;
    }
    Kelvo::Framework::UI::AlertPanel& MakeAlert(Platform::GameObject& root) {
        auto& object = engine.CreateObject("Alert", &root);
        auto& panel = object.AddComponent<Kelvo::Framework::UI::AlertPanel>();
        panel.panelAlert = engine.CreateObject("PanelAlert", &object);
        // Groups and labels grow together, one pair per look. AlertText uses the number of the
        // current alert type as an index into the labels, so four looks cover the types 0 to 3; a
        // further type would need its own entry here.
        for (const char* look : {"None", "Progress", "Success", "Error"}) {
            auto& group = engine.CreateObject(look, &*panel.panelAlert);
            panel.groups.emplace_back(&group.AddComponent<Platform::Toolkit::LayoutElement>());
            panel.labels.emplace_back(&engine.CreateObject("Message", &group).AddComponent<Platform::Toolkit::Text>());
        }
        return panel;
    }
};

}  // namespace AccountsTesting
