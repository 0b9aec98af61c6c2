#pragma once

#include "platform/log/Log.h"

#include <mutex>
#include <string_view>

namespace Service {

// The engine log, shared by the request threads: one line at a time reaches the
// sinks, whole and in order. Lines name requests and outcomes, never a form value,
// a token or a password.
class ServiceLog {
public:
    void Info(std::string_view message) { Write(Platform::LogLevel::Info, message); }
    void Warning(std::string_view message) { Write(Platform::LogLevel::Warning, message); }
    void Error(std::string_view message) { Write(Platform::LogLevel::Error, message); }
    void Write(Platform::LogLevel level, std::string_view message);

    // A sink is called with the log's lock held; it must not write to this log. The
    // connection must not outlive the log.
    [[nodiscard]] Platform::Connection AddSink(Platform::Log::Sink sink);

private:
    std::mutex _mutex;
    Platform::Log _log;
};

}  // namespace Service
