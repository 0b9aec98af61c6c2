/*
 * Connects two sinks to one log and checks that both get the lines in order until one is
 * disconnected.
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
        // Only this sink goes; the capture still receives "c", which must be missing from second.
        extra.Disconnect();
        log.Error("c");
        EXPECT_EQ(capture.Lines(), (std::vector<Testing::LogCapture::Line>{
                                       {LogLevel::Info, "a"}, {LogLevel::Warning, "b"}, {LogLevel::Error, "c"}}));
    }
    EXPECT_EQ(second, (std::vector<std::string>{"a", "b"}));
}
