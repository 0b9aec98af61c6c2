// The window on SDL's offscreen driver, with the dummy sound driver: the real road of
// events, drawing and devices, without a display.
#include "app/DesktopPlayer.h"
#include "platform/backends/sdl/SdlWindow.h"
#include "platform/engine/Engine.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

#include <gmock/gmock.h>

#include <cstdlib>

using namespace Platform;

namespace {

class Window : public ::testing::Test {
protected:
    // Runs once before the first fixture is constructed, and so before any window opens: SDL reads
    // these variables when it starts its video and audio. The last argument replaces values
    // already set in the environment.
    static void SetUpTestSuite() {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
    }

    Testing::TempDir data;
    Engine engine{EngineConfig{data.path(), Resources::DefaultRoot()}};
    Testing::LogCapture log{engine.log()};
    std::unique_ptr<SdlWindow> window = Open();

    static std::unique_ptr<SdlWindow> Open() {
        std::string whyNot;
        auto window = SdlWindow::Open("pimapp", 1280, 720, whyNot);
        // An ASSERT can't be used in a function that returns a value, so a failed opening is only
        // recorded here, with SDL's reason, and each test asserts the window itself before using
        // it.
        EXPECT_NE(window, nullptr) << whyNot;
        return window;
    }
};

TEST_F(Window, PlaysTheFirstSceneWithItsDevicesAndEndsWithItsScript) {
    ASSERT_NE(window, nullptr);
    // The run ends by itself once the only step of the script is done: the result is 0 and the
    // engine has quit.
    EXPECT_EQ(PlayInWindow(engine, *window, Script::Parse("tap PimApp/PimAppUI/PimAppSplash")), 0);
    EXPECT_GT(engine.time().frameCount, 2);
    EXPECT_TRUE(engine.HasQuit());
    for (const char* line : {"Sound through dummy", "Window drawn by SDL's software renderer", "Splash playing"})
        EXPECT_TRUE(log.Contains(line)) << line;
    EXPECT_THAT(log.Texts(), ::testing::Contains(::testing::StartsWith("Microphones: ")));
}

TEST_F(Window, AStepThatCannotBeDoneFailsTheRun) {
    ASSERT_NE(window, nullptr);
    // The tap finds no target, so the run returns 1 and the log names the script line, counted
    // from one.
    EXPECT_EQ(PlayInWindow(engine, *window, Script::Parse("tap Nowhere")), 1);
    EXPECT_TRUE(log.Contains("Script line 1: can't tap: no object 'Nowhere' is shown"));
}

}  // namespace
