// The terms and privacy panel of the first scene as a user reads it: online against the
// reference service, then offline from the last good copy, then on a first start offline.
#include "GateKeys.h"
#include "PanelDriver.h"
#include "ServiceEnvironment.h"
#include "app/FirstScene.h"
#include "app/HeadlessPlayer.h"
#include "catalog/TermsAndPrivacyPanel.h"
#include "platform/backends/null/NullInput.h"
#include "platform/backends/null/NullUrlOpener.h"
#include "platform/input/UrlHandler.h"
#include "platform/toolkit/Text.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"
#include "support/service/LocalService.h"
#include "ui/PimAppUI.h"

#include <gmock/gmock.h>

using namespace Platform;
using Kelvo::Framework::UI::PimAppUI;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

namespace {

constexpr const char* PANEL = "PimApp/PimAppUI/TermsAndPrivacyPanel/PanelTP";
const std::string TERMS_PAGE = std::string(PANEL) + "/Terms Page";
const std::string PRIVACY_PAGE = std::string(PANEL) + "/Privacy Page";

const Kelvo::Framework::UI::TermsAndPrivacyPanel& Panel() { return *PimAppUI::Instance()->privacyPolicyPanel; }
std::string TermsShown() { return Panel().termsText->text; }
std::string PrivacyShown() { return Panel().privacyText->text; }

}  // namespace

class TermsRoad : public ::testing::Test {
protected:
    Testing::LocalService service;

    // One run of the app on a Spanish device with the storage in `data`: the first scene
    // until the splash has finished, the terms panel opened, `body`, then quitting
    // (which saves the cache).
    template <class Body>
    void Run(const Testing::TempDir& data, const std::string& host, Body body) {
        ServiceEnvironment environment(host, service.probeUrl(), service.caFile());
        Engine engine{EngineConfig{data.path(), Resources::DefaultRoot()}};
        engine.system().systemLanguage = SystemLanguage::Spanish;
        Testing::LogCapture log(engine.log());
        PanelDriver user(engine, UseHeadlessDevices(engine));
        auto& browser = UrlHandler::Of(engine).SetOpener(std::make_unique<NullUrlOpener>(engine.log()));
        engine.RegisterScene(0, "First", PimAppContent::BuildFirstScene);
        engine.LoadScene(0);
        user.Wait(5.2);
        PimAppUI::Instance()->privacyPolicyPanel->Show(0.0f);
        user.Wait(0.6);
        body(user, browser);
        engine.Quit();
        for (const auto& line : log.Lines()) EXPECT_NE(line.level, LogLevel::Error) << line.text;
    }

    // The full documents leave the app: a grown-up answers the gate.
    static void PassParentalGate(PanelDriver& user) {
        user.Wait(Testing::GateKeys::OPENING);
        for (const auto& key : Testing::GateKeys::RightAnswer()) EXPECT_TRUE(user.Tap(key));
        user.Wait(Testing::GateKeys::OPENING);
    }

    // Both pages through their tabs, both full documents, then back to the registration.
    static void ReadBothPages(PanelDriver& user, NullUrlOpener& browser, const std::string& terms,
                              const std::string& privacy) {
        EXPECT_TRUE(user.Shown(TERMS_PAGE));
        EXPECT_FALSE(user.Shown(PRIVACY_PAGE));
        EXPECT_EQ(TermsShown(), terms);
        EXPECT_TRUE(user.Tap(TERMS_PAGE + "/Full Document Button"));
        PassParentalGate(user);
        EXPECT_TRUE(user.Tap(std::string(PANEL) + "/Privacy Tab"));
        EXPECT_TRUE(user.Shown(PRIVACY_PAGE));
        EXPECT_FALSE(user.Shown(TERMS_PAGE));
        EXPECT_EQ(PrivacyShown(), privacy);
        EXPECT_TRUE(user.Tap(PRIVACY_PAGE + "/Full Document Button"));
        PassParentalGate(user);
        EXPECT_TRUE(user.Tap(std::string(PANEL) + "/Terms Tab"));
        EXPECT_TRUE(user.Shown(TERMS_PAGE));
        EXPECT_THAT(browser.opened(),
                    ElementsAre("https://kelvo.example/pimapp/terms", "https://kelvo.example/pimapp/privacy"));
        EXPECT_TRUE(user.Tap(std::string(PANEL) + "/Close Button"));
        user.Wait(1.2);
        EXPECT_FALSE(user.Shown("PimApp/PimAppUI/TermsAndPrivacyPanel"));
        EXPECT_TRUE(user.Shown("PimApp/PimAppUI/RegisterPanel"));
    }
};

TEST_F(TermsRoad, OnlineThenOfflineFromTheLastGoodCopy) {
    Testing::TempDir device;
    std::string terms;
    std::string privacy;
    Run(device, service.host(), [&](PanelDriver& user, NullUrlOpener& browser) {
        terms = TermsShown();
        privacy = PrivacyShown();
        EXPECT_THAT(terms, HasSubstr("Condiciones de uso"));
        EXPECT_THAT(privacy, HasSubstr("Aviso de privacidad"));
        ReadBothPages(user, browser, terms, privacy);
    });
    service.Stop();
    Run(device, ServiceEnvironment::NOBODY,
        [&](PanelDriver& user, NullUrlOpener& browser) { ReadBothPages(user, browser, terms, privacy); });
}

TEST_F(TermsRoad, AFirstStartOfflineShowsEmptyPagesThatStillWork) {
    Testing::TempDir device;
    service.Stop();
    Run(device, ServiceEnvironment::NOBODY,
        [&](PanelDriver& user, NullUrlOpener& browser) { ReadBothPages(user, browser, "", ""); });
}
