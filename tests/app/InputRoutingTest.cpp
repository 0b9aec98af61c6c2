// The platform layer's canvases over the game: what covers a point takes the tap.
#include "OfflineRoad.h"
#include "TapOn.h"
#include "app/AppRoad.h"
#include "app/HeadlessPlayer.h"
#include "game/EPickingMode.h"
#include "game/PickingManager.h"
#include "platform/backends/null/NullInput.h"
#include "platform/engine/Engine.h"
#include "support/LogCapture.h"
#include "support/NetworkSteps.h"
#include "support/TempDir.h"
#include "ui/PimAppUI.h"

#include <gmock/gmock.h>

using namespace Platform;
using Kelvo::Framework::UI::EAlertType;
using Kelvo::Framework::UI::PimAppUI;

// The order of the members matters: the headless devices are in place before the road is built,
// and the road comes last because its construction already needs the engine.
class InputRouting : public ::testing::Test {
protected:
    Testing::TempDir data;
    Engine engine{EngineConfig{data.path(), Resources::DefaultRoot()}};
    Testing::LogCapture log{engine.log()};
    NullInput& input = UseHeadlessDevices(engine);
    AppRoad road = OfflineRoad();

    // The start-up without a service, so that the game follows the splash.
    AppRoad OfflineRoad() {
        // The offline road has to be taken before AppRoad is constructed, as the start-up belongs
        // to it.
        AppTesting::TakeTheOfflineRoad();
        return AppRoad(engine);
    }
    void RunFor(double seconds) { Testing::RunFor(engine, seconds); }
    void Tap(const std::string& path) {
        ASSERT_TRUE(AppTesting::TapOn(engine, input, path));
        RunFor(0.5);
    }
    int Mode() const { return engine.FindObjectOfType<PickingManager>()->pickingInt; }
};

TEST_F(InputRouting, AnAlertOverTheGameTakesTheTapMeantForAGameButton) {
    RunFor(6.0);
    ASSERT_TRUE(road.inGame());
    const int before = Mode();
    // If Record were already the mode, the tap below could not show any difference.
    ASSERT_NE(before, static_cast<int>(EPickingMode::Record));

    PimAppUI::Instance()->alertPanel->Show("Conectando...", EAlertType::Progress, 0.0f);
    // Gives the alert time to finish opening before the tap.
    RunFor(0.6);
    Tap("Modes/03 Record");
    EXPECT_EQ(Mode(), before);

    // The same tap on the same path now changes the mode, which proves that the alert stopped the
    // first one, and not a wrong path or a dead button.
    PimAppUI::Instance()->alertPanel->Hide();
    RunFor(0.6);
    Tap("Modes/03 Record");
    EXPECT_EQ(Mode(), static_cast<int>(EPickingMode::Record));
}
