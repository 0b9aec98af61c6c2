#pragma once

#include "platform/signal/Signal.h"

#include <string>
#include <string_view>

namespace Platform {

enum class LogLevel { Info, Warning, Error };

[[nodiscard]] std::string_view LogLevelName(LogLevel level) noexcept;

// The engine log: every line goes to each connected sink, in connection order.
// Without a sink, lines go to standard error, so nothing is silently lost.
class Log {
public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    void Info(std::string_view message) { Write(LogLevel::Info, message); }
    void Warning(std::string_view message) { Write(LogLevel::Warning, message); }
    void Error(std::string_view message) { Write(LogLevel::Error, message); }
    void Write(LogLevel level, std::string_view message);

    [[nodiscard]] Connection AddSink(Sink sink) { return _sinks.Connect(std::move(sink)); }

private:
    Signal<LogLevel, std::string_view> _sinks;
};

}  // namespace Platform
