/*
 * Checks the engine's clock against calendar dates. Each case points the clock at a local wall
 * time, runs a number of frames of one length and compares the date it then reads. The time scale
 * is set per case, so a clock that followed scaled game time would fail the case whose scale is
 * zero.
 */
#include "support/EngineFixture.h"

#include <chrono>
#include <ctime>

using Platform::DateTime;
using Platform::LocalClock;

namespace {

LocalClock::WallTime LocalWallTime(DateTime d, double fraction) {
    std::tm local{};
    local.tm_year = d.year - 1900;
    local.tm_mon = d.month - 1;
    local.tm_mday = d.day;
    local.tm_hour = d.hour;
    local.tm_min = d.minute;
    local.tm_sec = d.second;
    // A negative value has mktime work out whether daylight saving applies on that date; zero
    // would take the time as standard time.
    local.tm_isdst = -1;
    using namespace std::chrono;
    // A time_t here counts whole seconds, so the fraction has to be added as a duration
    // afterwards.
    return system_clock::from_time_t(std::mktime(&local)) +
           duration_cast<system_clock::duration>(duration<double>(fraction));
}

}  // namespace

class FollowingClock : public Testing::EngineFixture {};

TEST_F(FollowingClock, ReadsItsStartPlusTheFramesUnscaledTime) {
    struct Case {
        DateTime start;
        double fraction;
        int frames;
        float dt;
        float timeScale;
        DateTime expected;
    };
    // With a start at 9.7 s, 12 frames of 1/60 s reach 9.9 and the second stays 9; 24 frames reach
    // 10.1 and it turns.
    const Case cases[] = {
        {{2024, 3, 5, 7, 8, 9}, 0.0, 0, 0.25f, 1.0f, {2024, 3, 5, 7, 8, 9}},
        // The second turns where the wall clock's would.
        {{2024, 3, 5, 7, 8, 9}, 0.7, 12, 1.0f / 60.0f, 1.0f, {2024, 3, 5, 7, 8, 9}},
        {{2024, 3, 5, 7, 8, 9}, 0.7, 24, 1.0f / 60.0f, 1.0f, {2024, 3, 5, 7, 8, 10}},
        // Game time standing still does not stop it.
        {{2024, 3, 5, 7, 8, 9}, 0.0, 240, 0.25f, 0.0f, {2024, 3, 5, 7, 9, 9}},
        {{2024, 12, 31, 23, 59, 59}, 0.5, 2, 0.25f, 1.0f, {2025, 1, 1, 0, 0, 0}},
        {{2024, 2, 28, 23, 0, 0}, 0.0, 60, 60.0f, 1.0f, {2024, 2, 29, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        engine.SetTimeScale(c.timeScale);
        // All cases share one engine, so each has to set the clock anew or it would go on from the
        // case before.
        engine.clock().FollowFrames(LocalWallTime(c.start, c.fraction));
        Frames(c.frames, c.dt);
        EXPECT_EQ(engine.clock().Now(), c.expected) << c.frames << " frames of " << c.dt << " s";
    }
}
