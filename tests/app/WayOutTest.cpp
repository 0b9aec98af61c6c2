// Every way out of the app, pressed as a user would in the running app: the parental gate
// comes first, a closed or failed gate leaves everything as it was, and a grown-up's
// answer lets the way out happen once.
#include "GateKeys.h"
#include "OfflineRoad.h"
#include "TapOn.h"
#include "app/AppRoad.h"
#include "app/HeadlessPlayer.h"
#include "catalog/TermsAndPrivacyPanel.h"
#include "core/PimApp.h"
#include "engagement/GameRecommendationsPanel.h"
#include "engagement/GameRecommendationsReceived.h"
#include "engagement/VersionUpdatePanel.h"
#include "platform/android/AndroidBridge.h"
#include "platform/android/FakeAndroidDevice.h"
#include "platform/backends/null/NullInput.h"
#include "platform/backends/null/NullUrlOpener.h"
#include "platform/engine/Engine.h"
#include "platform/input/HostPage.h"
#include "platform/input/UrlHandler.h"
#include "platform/random/Random.h"
#include "support/AppResources.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"
#include "ui/PimAppUI.h"

#include <gmock/gmock.h>

#include <functional>

using namespace Platform;
using Kelvo::Framework::Managers::PimApp;
using Kelvo::Framework::UI::ParentalGate;
using Kelvo::Framework::UI::PimAppUI;
using ::testing::IsEmpty;

namespace {

constexpr const char* RECOMMENDATIONS = "PimApp/PimAppUI/GameRecommendationsPanel/PanelRecomendations";
constexpr const char* TERMS = "PimApp/PimAppUI/TermsAndPrivacyPanel/PanelTP";

// The app in its game's scene, offline, on the device the app ships (the maker's apps
// installed), with every way out observed.
class App {
public:
    // The order of the members matters. The engine is built from the paths of the two members
    // above it and is destroyed before them, and the log, the input, the browser and the road all
    // need the engine.
    Testing::AppResources resources;
    Testing::TempDir data;
    Engine engine{EngineConfig{data.path(), resources.path()}};
    Testing::LogCapture log{engine.log()};
    NullInput& input = UseHeadlessDevices(engine);
    // The engine's URL handler takes ownership of the opener; this is a reference to it for
    // reading which links were opened.
    NullUrlOpener& browser = UrlHandler::Of(engine).SetOpener(std::make_unique<NullUrlOpener>(engine.log()));
    int hostCalls = 0;
    AppRoad road{engine};

    // Chooses the offline road, seeds the random numbers and sets the page's bridge before the
    // first frame, then steps until the game session runs. The fixed seed makes the engine's
    // random draws the same in each run.
    App() {
        AppTesting::TakeTheOfflineRoad();
        Random::Of(engine).Seed(3);
        // The comparison adds 1 for a call of "Home" and 0 for another function. The bridge keeps
        // a pointer to this App, so the App must not move.
        HostPage::Of(engine).SetBridge([this](std::string_view function) { hostCalls += function == "Home"; });
        while (!road.inGame()) engine.Step(FRAME);
        Wait(0.5);
    }

    void Wait(double seconds) { engine.RunFor(seconds, FRAME); }
    ::testing::AssertionResult Tap(const std::string& path) { return AppTesting::TapOn(engine, input, path); }
    ParentalGate& gate() { return *PimAppUI::Instance()->parentalGate; }
    std::size_t launched() {
        // The cast is to a reference, so a device other than the fake one throws std::bad_cast and
        // the test fails instead of counting nothing.
        return dynamic_cast<Android::FakeAndroidDevice&>(Android::AndroidBridge::Of(engine).device()).launched().size();
    }
    // The active objects of the UI root, to tell that nothing changed.
    std::vector<std::string> ShownPanels() {
        // Takes the direct children in their order in the tree, by their own active flag. Two
        // lists are equal only if the same panels are on; a change deeper inside a panel does not
        // show.
        std::vector<std::string> shown;
        auto& root = PimAppUI::Instance()->gameObject();
        for (std::size_t i = 0; i < root.childCount(); ++i)
            if (root.Child(i).activeSelf()) shown.push_back(root.Child(i).name());
        return shown;
    }
};

// One way out as data, so that the same tests run over them all. The count must come from where
// the way leads (browser, device or host page), not from the button, or a tap held back by the
// gate would look like a way taken.
struct WayOut {
    const char* name;
    // Brings the way out on the screen.
    std::function<void(App&)> open;
    // What to tap.
    std::string button;
    // How often it has been taken.
    std::function<std::size_t(App&)> taken;
};

// GoogleTest finds this by the type's namespace and prints the name in failures instead of the raw
// bytes of the struct.
void PrintTo(const WayOut& way, std::ostream* out) { *out << way.name; }

Kelvo::Framework::Web::RecommendationsOnlineData OnlineRecommendations() {
    Kelvo::Framework::Web::RecommendationsOnlineData data;
    data.s = 1000;
    // The list needs a value before the loop reaches into it through the arrow.
    data.list_recom = std::vector<Kelvo::Framework::Web::RecommendationsOnline>{};
    for (int i = 0; i < 3; ++i) {
        Kelvo::Framework::Web::RecommendationsOnline entry;
        entry.title = "Game " + std::to_string(i);
        entry.link_descarga = "https://store.example/game" + std::to_string(i);
        data.list_recom->push_back(entry);
    }
    return data;
}

// Each test builds its own App, so the counts start at 0 and can be compared with 0 and 1. Where a
// panel is shown, 0.6 seconds pass so that the button can be tapped.
const WayOut WAYS_OUT[] = {
    {"Store",
     [](App& app) {
         auto& panel = *PimAppUI::Instance()->versionUpdatePanel;
         panel.getLink("https://store.example/android/sonidos");
         panel.Show(0.0f);
         app.Wait(0.6);
     },
     "PimApp/PimAppUI/VersionUpdatePanel/PanelUpdate/StoreButton",
     [](App& app) { return app.browser.opened().size(); }},
    {"OnlineRecommendation",
     [](App& app) {
         // Hands the panel a list as if it had come from the service: the entries first, then
         // their objects, then the panel. The App itself is offline, so none would arrive by
         // themselves.
         auto& ui = *PimAppUI::Instance();
         ui.gameRecommendationsReceived->GetRecommendations(OnlineRecommendations());
         ui.gameRecommendationsReceived->ActiveObjects();
         ui.gameRecommendationsPanel->Show(0.0f);
         app.Wait(0.6);
     },
     std::string(RECOMMENDATIONS) + "/Game 1/Picture", [](App& app) { return app.browser.opened().size(); }},
    {"InstalledApp",
     [](App& app) {
         PimApp::ShowRecommendations();
         app.Wait(0.6);
     },
     std::string(RECOMMENDATIONS) + "/Game 0/Picture", [](App& app) { return app.launched(); }},
    {"FullTerms",
     [](App& app) {
         PimAppUI::Instance()->privacyPolicyPanel->Show(0.0f);
         app.Wait(0.6);
     },
     std::string(TERMS) + "/Terms Page/Full Document Button", [](App& app) { return app.browser.opened().size(); }},
    {"FullPrivacyNotice",
     [](App& app) {
         auto& panel = *PimAppUI::Instance()->privacyPolicyPanel;
         panel.Show(0.0f);
         // The button to tap is on the privacy page, so that page has to be the one showing.
         panel.ShowPanelNotice();
         app.Wait(0.6);
     },
     std::string(TERMS) + "/Privacy Page/Full Document Button", [](App& app) { return app.browser.opened().size(); }},
    {"Home", [](App&) {}, "Modes/Home", [](App& app) { return static_cast<std::size_t>(app.hostCalls); }},
};

class WayOutOfTheApp : public ::testing::TestWithParam<WayOut> {
protected:
    App app;

    void SetUp() override { GetParam().open(app); }
    // An ASSERT in a helper returns from the helper alone; the test goes on and its own checks
    // report the rest.
    void Press() {
        ASSERT_TRUE(app.Tap(GetParam().button));
        app.Wait(Testing::GateKeys::OPENING);
    }
    // Taps the keys one after another on the screen, by their paths, and stops at the first that
    // can't be tapped.
    void Answer(const std::vector<std::string>& keys) {
        for (const auto& key : keys) ASSERT_TRUE(app.Tap(key)) << key;
    }
    std::size_t Taken() { return GetParam().taken(app); }
};

}  // namespace

TEST_P(WayOutOfTheApp, IsGatedAndTakenOnceAGrownUpAnswers) {
    // Taken with the way out already on the screen, so the panel that holds it belongs to the
    // state that must come back.
    const auto before = app.ShownPanels();
    Press();
    EXPECT_TRUE(app.gate().IsAsking());
    EXPECT_EQ(Taken(), 0u);
    // A wrong answer asks again; closing leaves everything as it was.
    Answer(Testing::GateKeys::For(std::to_string(app.gate().question().answer() + 1)));
    // The right answer plus 1 can't be right, and one such answer is within the number allowed, so
    // the gate still asks.
    EXPECT_TRUE(app.gate().IsAsking());
    ASSERT_TRUE(app.Tap(Testing::GateKeys::CLOSE));
    app.Wait(Testing::GateKeys::OPENING);
    EXPECT_FALSE(app.gate().IsOpen());
    EXPECT_EQ(Taken(), 0u);
    EXPECT_EQ(app.ShownPanels(), before);

    Press();
    Answer(Testing::GateKeys::RightAnswer());
    // Counted right after the last key, with no waiting; the same count after the gate has closed
    // shows that it did not happen a second time.
    EXPECT_EQ(Taken(), 1u);
    app.Wait(Testing::GateKeys::OPENING);
    EXPECT_FALSE(app.gate().IsOpen());
    EXPECT_EQ(Taken(), 1u);
    EXPECT_EQ(app.ShownPanels(), before);
}

TEST_P(WayOutOfTheApp, ThreeWrongAnswersKeepItShut) {
    const auto before = app.ShownPanels();
    Press();
    // The question is read anew in each round, so the answer stays wrong even if the gate has
    // changed its question.
    for (int i = 0; i < ParentalGate::WRONG_ANSWERS_ALLOWED; ++i)
        Answer(Testing::GateKeys::For(std::to_string(app.gate().question().answer() + 1)));
    app.Wait(Testing::GateKeys::OPENING);
    // After the last allowed wrong answer the gate stays on the screen but takes no more answers.
    EXPECT_TRUE(app.gate().IsOpen());
    EXPECT_FALSE(app.gate().IsAsking());
    ASSERT_TRUE(app.Tap(Testing::GateKeys::CLOSE));
    app.Wait(Testing::GateKeys::OPENING);
    EXPECT_FALSE(app.gate().IsOpen());
    EXPECT_EQ(app.ShownPanels(), before);
    // Closing the shut gate does not reset it: the next press shows it again, still not asking.
    Press();
    EXPECT_TRUE(app.gate().IsOpen());
    EXPECT_FALSE(app.gate().IsAsking());
    EXPECT_EQ(Taken(), 0u);
}

TEST_P(WayOutOfTheApp, WithTheGateOffIsTakenAtOnce) {
    // Switched off while the app is already running, so the setting has to count at the press and
    // not just at the start.
    app.resources.SetParentalGate(false);
    // Taps directly instead of through Press(), which would wait for a gate to open; the way out
    // must be taken by the tap itself.
    ASSERT_TRUE(app.Tap(GetParam().button));
    EXPECT_EQ(Taken(), 1u);
    app.Wait(Testing::GateKeys::OPENING);
    EXPECT_FALSE(app.gate().IsOpen());
}

// Six ways out and three tests make eighteen runs, each named after its way.
INSTANTIATE_TEST_SUITE_P(Every, WayOutOfTheApp, ::testing::ValuesIn(WAYS_OUT),
                         [](const auto& info) { return std::string(info.param.name); });
