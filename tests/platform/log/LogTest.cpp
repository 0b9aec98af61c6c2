/*
 * Checks how log lines reach connected sinks, and what happens to lines written before there is
 * one: they are kept up to a limit and handed to the first sink that connects.
 */
#include "platform/log/Log.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

using Platform::LogLevel;

TEST(Log, SinksReceiveEveryLineWithItsLevelUntilDisconnected) {
    Platform::Log log;
    std::vector<std::string> second;
    {
        Testing::LogCapture capture(log);
        auto extra = log.AddSink([&](LogLevel, std::string_view t) { second.emplace_back(t); });
        log.Info("a");
        log.Warning("b");
        // Only this sink stops; the capture stays connected and still gets "c".
        extra.Disconnect();
        log.Error("c");
        EXPECT_EQ(capture.Lines(), (std::vector<Testing::LogCapture::Line>{
                                       {LogLevel::Info, "a"}, {LogLevel::Warning, "b"}, {LogLevel::Error, "c"}}));
    }
    EXPECT_EQ(second, (std::vector<std::string>{"a", "b"}));
}

TEST(Log, TheFirstSinkReceivesTheLinesWrittenBeforeAnySinkFirst) {
    Platform::Log log;
    log.Error("at start");
    log.Info("still no sink");
    Testing::LogCapture first(log);
    log.Warning("later");
    // The kept lines went to the first sink and are not replayed, so a sink that connects later
    // starts empty.
    Testing::LogCapture second(log);
    EXPECT_EQ(first.Lines(),
              (std::vector<Testing::LogCapture::Line>{
                  {LogLevel::Error, "at start"}, {LogLevel::Info, "still no sink"}, {LogLevel::Warning, "later"}}));
    EXPECT_TRUE(second.Lines().empty());
}

TEST(Log, LinesBeyondWhatIsKeptWithoutASinkAreCountedForTheFirstSink) {
    Platform::Log log;
    for (std::size_t i = 0; i < Platform::Log::KEPT_LINES + 3; ++i) log.Info("line " + std::to_string(i));
    Testing::LogCapture capture(log);
    ASSERT_EQ(capture.Lines().size(), Platform::Log::KEPT_LINES + 1);
    EXPECT_EQ(capture.Lines().front().text, "line 0");
    EXPECT_EQ(capture.Lines()[Platform::Log::KEPT_LINES - 1].text,
              "line " + std::to_string(Platform::Log::KEPT_LINES - 1));
    EXPECT_EQ(capture.Lines().back(),
              (Testing::LogCapture::Line{
                  LogLevel::Warning, "3 more lines written while no sink was connected went to standard error only"}));
}
