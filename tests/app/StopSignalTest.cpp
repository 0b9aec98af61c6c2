// The app's executable as the main job runs it, ended by a signal: it quits as when its
// window closes, and the stretch of play that was open is stored.
#include "support/ChildProcess.h"
#include "support/TempDir.h"

#include <gmock/gmock.h>

#include <csignal>
#include <fstream>

using ::testing::HasSubstr;

namespace {

class StopSignals : public ::testing::TestWithParam<int> {};

TEST_P(StopSignals, QuitTheAppAndStoreTheOpenStretchOfPlay) {
    Testing::TempDir dir;
    const auto script = dir.path() / "long.txt";
    std::ofstream(script) << "wait 100000\n";
    Testing::ChildProcess app(PIM_APP_EXECUTABLE, {"--headless", "--offline", "--script", script.string()},
                              {{"PIMAPP_DATA_DIR", (dir.path() / "data").string()}});
    ASSERT_THAT(app.ReadUntil("Console: Session started: "), HasSubstr("Session started")) << app.ReadToEnd();
    app.Signal(GetParam());
    const std::string output = app.ReadToEnd();
    EXPECT_EQ(app.Wait(), 128 + GetParam()) << output;
    EXPECT_THAT(output, HasSubstr(GetParam() == SIGINT ? "Stopping on SIGINT" : "Stopping on SIGTERM"));
    EXPECT_THAT(output, HasSubstr("Session stored for player 0: "));
    EXPECT_TRUE(std::filesystem::is_regular_file(dir.path() / "data" / "sessionsCache_0.db"));
}

INSTANTIATE_TEST_SUITE_P(Signals, StopSignals, ::testing::Values(SIGTERM, SIGINT),
                         [](const auto& info) { return info.param == SIGINT ? "SIGINT" : "SIGTERM"; });

}  // namespace
