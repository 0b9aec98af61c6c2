// The recommendations panel over the game, offline, on the device the app ships.
#include "GateKeys.h"
#include "OfflineRoad.h"
#include "PictureCheck.h"
#include "TapOn.h"
#include "app/AppRoad.h"
#include "app/HeadlessPlayer.h"
#include "core/PimApp.h"
#include "engagement/GameRecommendationsPanel.h"
#include "engagement/GameRecommendationsReceived.h"
#include "engagement/PluginWrapper.h"
#include "platform/android/AndroidBridge.h"
#include "platform/android/FakeAndroidDevice.h"
#include "platform/backends/null/NullInput.h"
#include "platform/backends/sdl/SdlSnapshot.h"
#include "platform/engine/Engine.h"
#include "platform/random/Random.h"
#include "platform/render/SceneDrawing.h"
#include "support/LogCapture.h"
#include "support/NetworkSteps.h"
#include "support/TempDir.h"
#include "ui/PimAppUI.h"

#include <gmock/gmock.h>

#include <fstream>

using namespace Platform;
using Kelvo::Framework::Managers::PimApp;
using Kelvo::Framework::UI::PimAppUI;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Each test starts in the game with the offline road already taken, then drives the panel by
// stepping the engine and queuing taps on scene paths.
class RecommendationsPanel : public ::testing::Test {
protected:
    // Declared before the engine, which takes its path, so the folder outlives the engine when
    // members are destroyed in reverse order.
    Testing::TempDir data;
    Engine engine{EngineConfig{data.path(), Resources::DefaultRoot()}};
    Testing::LogCapture log{engine.log()};
    NullInput& input = UseHeadlessDevices(engine);

    // Held by pointer because it must be built in SetUp, after the seed and the offline choice;
    // declared last, it is destroyed before the engine it refers to.
    std::unique_ptr<AppRoad> road;

    void SetUp() override {
        // Seeding comes before the road is built and any frame runs, so random draws from then on
        // repeat from run to run.
        Random::Of(engine).Seed(5);
        AppTesting::TakeTheOfflineRoad();
        road = std::make_unique<AppRoad>(engine);
        while (!road->inGame()) engine.Step(FRAME);
    }
    void RunFor(double seconds) { Testing::RunFor(engine, seconds); }
    // A failed assertion here returns from this helper only: the failure is recorded, but the
    // calling test carries on with its next line.
    void Tap(const std::string& path) { ASSERT_TRUE(AppTesting::TapOn(engine, input, path)); }
    // Asks the bridge for its device on each call, so after SetDevice it reads the replacement's
    // launches. The reference cast throws std::bad_cast if the device is not the fake one.
    const std::vector<std::string>& Launched() {
        return dynamic_cast<Android::FakeAndroidDevice&>(Android::AndroidBridge::Of(engine).device()).launched();
    }
    std::vector<std::string> Errors() const { return log.Errors(AppTesting::CONNECTION_ERROR); }
};

TEST_F(RecommendationsPanel, InstalledAppsFillItAndATapLaunchesOne) {
    PimApp::ShowRecommendations();
    RunFor(0.6);
    ASSERT_TRUE(PimApp::ishowingRecommendations());
    const auto& holder = *PimAppUI::Instance()->gameRecommendationsReceived;
    const auto* wrapper = holder.gameObject().GetComponent<Kelvo::Framework::Managers::PluginWrapper>();
    EXPECT_EQ(wrapper->appData.size(), 4u);
    // The slot's number is also the index into the wrapper's links: tapping "Game 1" must launch
    // downloadLink[1].
    const std::string slot = "PimApp/PimAppUI/GameRecommendationsPanel/PanelRecomendations/Game 1/Picture";
    Tap(slot);
    RunFor(Testing::GateKeys::OPENING);
    // The tap on the picture launches nothing by itself in this flow; the gate's keys are entered
    // one by one, once it has had time to open.
    for (const auto& key : Testing::GateKeys::RightAnswer()) Tap(key);
    // ElementsAre also fails on a second launch, so one pass through the gate must give exactly
    // one.
    EXPECT_THAT(Launched(), ElementsAre(wrapper->downloadLink[1]));
    RunFor(Testing::GateKeys::OPENING);
    Tap("PimApp/PimAppUI/GameRecommendationsPanel/CloseButton");
    RunFor(0.6);
    EXPECT_FALSE(PimApp::ishowingRecommendations());
    EXPECT_THAT(Errors(), IsEmpty());
}

TEST_F(RecommendationsPanel, OneInstalledAppShowsInTheSingleSlot) {
    Testing::TempDir device;
    {
        // The inner block closes the stream, so the JSON is flushed to disk before the new device
        // is given its path.
        std::ofstream(device.path() / "device.json")
            << R"({"applications":[{"packageName":"mx.kelvo.pimapp.colores","label":"Colores"}]})";
    }
    // Swapped in before the panel is shown, so the list comes from the single app in this file.
    Android::AndroidBridge::Of(engine).SetDevice(
        std::make_unique<Android::FakeAndroidDevice>(engine.storage(), engine.log(), device.path() / "device.json"));
    PimApp::ShowRecommendations();
    RunFor(0.6);
    Tap("PimApp/PimAppUI/GameRecommendationsPanel/PanelRecomendations/OnlyOne/Picture");
    RunFor(Testing::GateKeys::OPENING);
    for (const auto& key : Testing::GateKeys::RightAnswer()) Tap(key);
    EXPECT_THAT(Launched(), ElementsAre("mx.kelvo.pimapp.colores"));
}

TEST_F(RecommendationsPanel, LooksLikeItsPicture) {
    PimApp::ShowRecommendations();
    RunFor(0.75);
    std::string error;
    // A null snapshot leaves its reason in error, which the assertion prints before anything is
    // drawn.
    const auto snapshot = SdlSnapshot::Create(engine.log(), 640, 360, error);
    ASSERT_NE(snapshot, nullptr) << error;
    EXPECT_TRUE(Testing::LooksLikeReference(snapshot->Take(DrawScene(engine)), "recommendations_installed_apps"));
    EXPECT_THAT(Errors(), IsEmpty());
}
