/*
 * Plays the whole app headlessly through PlayHeadless, up to a set time for a screenshot or along
 * a parsed script, then checks what the run leaves behind: exit code, picture, log, engine clock
 * and stored sessions. The fixture puts the app on the offline road before a test's body starts.
 * The tests of failing runs compare the complete list of warnings and errors, the road's own
 * connection errors aside, so one unexpected message more fails them too.
 */
#include "OfflineRoad.h"
#include "app/HeadlessPlayer.h"
#include "core/KelvoSerialization.h"
#include "platform/engine/Engine.h"
#include "platform/graphics/PngCodec.h"
#include "platform/system/DateTime.h"
#include "records/SessionRecords.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

#include <gmock/gmock.h>

#include <filesystem>

using namespace Platform;

namespace {

// The members depend on their order: the engine stores its data under the temporary directory, and
// the capture listens to the engine's log. They are destroyed in reverse, so the capture goes
// before the engine and the engine before its directory.
class Headless : public ::testing::Test {
protected:
    Testing::TempDir data;
    Engine engine{EngineConfig{data.path(), Resources::DefaultRoot()}};
    Testing::LogCapture log{engine.log()};

    Headless() { AppTesting::TakeTheOfflineRoad(); }

    // Warnings and errors, other than the offline road's failed probes.
    std::vector<std::string> Errors() const { return log.TextsFrom(LogLevel::Warning, AppTesting::CONNECTION_ERROR); }
};

TEST_F(Headless, AScreenshotIsTheFrameAtItsTimeAsAPngOfTheScreensSize) {
    const auto path = data.path() / "splash.png";
    // The braces hold the script, the screenshot's path and its time in seconds. Without a script
    // the run lasts until that time, which the clock confirms below.
    EXPECT_EQ(PlayHeadless(engine, {std::nullopt, path, 2.0}), 0);
    EXPECT_NEAR(engine.time().unscaledTime, 2.0, 1e-5);
    std::string error;
    const auto picture = PngCodec::Read(path, error);
    ASSERT_TRUE(picture) << error;
    EXPECT_EQ(picture->width, 1280);
    EXPECT_EQ(picture->height, 720);
    EXPECT_TRUE(log.Contains("Screenshot written to " + path.string()));
    EXPECT_TRUE(engine.HasQuit());
}

TEST_F(Headless, AScreenshotThatCannotBeWrittenFailsTheRun) {
    // The folder "missing" is not created, so the temporary file that is written first, beside the
    // target, can't be opened.
    const auto path = data.path() / "missing" / "shot.png";
    EXPECT_EQ(PlayHeadless(engine, {std::nullopt, path, 0.5}), 1);
    // The temporary file's name goes on after ".tmp-" with a part the test can't predict, so the
    // message is matched by its start and its end.
    EXPECT_THAT(Errors(), ::testing::ElementsAre(::testing::AllOf(
                              ::testing::StartsWith("Screenshot " + path.string() +
                                                    " couldn't be written: cannot create " + path.string() + ".tmp-"),
                              ::testing::EndsWith(": No such file or directory"))));
}

TEST_F(Headless, AStepThatCannotBeDoneFailsTheRun) {
    EXPECT_EQ(PlayHeadless(engine, {Script::Parse("wait 1\ntap Nowhere"), std::nullopt, 0.0}), 1);
    EXPECT_THAT(Errors(), ::testing::ElementsAre("Script line 2: can't tap: no object 'Nowhere' is shown"));
}

TEST_F(Headless, TheScriptedMinutePlaysEveryModeAndRecordsWithoutAFault) {
    const auto minute = engine.resources().LoadText("scripts/minute");
    ASSERT_TRUE(minute);
    EXPECT_EQ(PlayHeadless(engine, {Script::Parse(*minute), std::nullopt, 0.0}), 0);
    EXPECT_THAT(Errors(), ::testing::IsEmpty());
    for (const char* line : {"Play orchestra", "Play normal", "En Ingles", "En Ucraniano", "Set rec",
                             "SoundObject.Record: frog records for 3.7 s", "Set play", "Play recording", "En Español"})
        EXPECT_TRUE(log.Contains(line)) << line;
    // This is the engine's clock, not the wall's, so it holds however quickly the frames are run.
    EXPECT_GT(engine.time().unscaledTime, 60.0);
}

// The main job's headless road without the service: the default player plays offline,
// and both stretches of play, before the pause and before quitting, are stored.
TEST_F(Headless, TheOfflineRoadStoresTheSessionOfEachStretchOfPlay) {
    const auto road = engine.resources().LoadText("scripts/offline-road");
    ASSERT_TRUE(road);
    EXPECT_EQ(PlayHeadless(engine, {Script::Parse(*road), std::nullopt, 0.0}), 0);
    EXPECT_THAT(Errors(), ::testing::IsEmpty());
    EXPECT_TRUE(log.Contains("Console: No Internet available, initialized in offline mode"));
    EXPECT_EQ(log.Count("Console: <color=cyan>Application pause True</color>"), 1u);
    // The file's name carries the player's id, 0 for the default player.
    const auto cache = engine.storage().ReadAllText(engine.storage().persistentDataPath() + "/sessionsCache_0.db");
    ASSERT_TRUE(cache);
    const auto stored =
        Kelvo::Framework::Utils::KelvoSerialization::FromJson<Kelvo::Framework::Web::ReportSessionsData>(*cache);
    ASSERT_TRUE(stored);
    ASSERT_EQ(stored->game_sessions.size(), 2u);
    for (const auto& session : stored->game_sessions) {
        EXPECT_EQ(session.player_id, "0");
        EXPECT_EQ(session.game_id, 1);
    }
    // The line is rebuilt from the stored dates and must occur exactly once, so storing the last
    // stretch twice at the quit would show here.
    EXPECT_EQ(log.Count("Session stored for player 0: " + stored->game_sessions[1].date_start + " to " +
                        stored->game_sessions[1].date_end),
              1u);
    // Dated by the frames, however fast they ran: the first stretch lasts its seconds of
    // play, and the second begins after the seconds in the background.
    const auto firstStart = DateTime::Parse(stored->game_sessions[0].date_start);
    const auto firstEnd = DateTime::Parse(stored->game_sessions[0].date_end);
    const auto secondStart = DateTime::Parse(stored->game_sessions[1].date_start);
    ASSERT_TRUE(firstStart && firstEnd && secondStart);
    EXPECT_LT(*firstStart, *firstEnd);
    EXPECT_LT(*firstEnd, *secondStart);
}

}  // namespace
