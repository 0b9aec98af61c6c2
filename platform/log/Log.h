#pragma once

#include "platform/signal/Signal.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace Platform {

enum class LogLevel { Info, Warning, Error };

[[nodiscard]] std::string_view LogLevelName(LogLevel level) noexcept;

// The engine log: every line goes to each connected sink, in connection order.
// Without a sink, lines go to standard error, so nothing is silently lost, and the first
// of them are kept for the next sink that connects: what an engine's start says (its
// preferences' read) comes before anyone can have connected one.
class Log {
public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    // Lines kept while no sink is connected; later ones go to standard error only.
    static constexpr std::size_t KEPT_LINES = 100;

    void Info(std::string_view message) { Write(LogLevel::Info, message); }
    void Warning(std::string_view message) { Write(LogLevel::Warning, message); }
    void Error(std::string_view message) { Write(LogLevel::Error, message); }
    void Write(LogLevel level, std::string_view message);

    // The new sink first receives the lines kept while there was none.
    [[nodiscard]] Connection AddSink(Sink sink);

private:
    struct Line {
        LogLevel level;
        std::string text;
    };
    Signal<LogLevel, std::string_view> _sinks;
    std::vector<Line> _kept;
    std::size_t _notKept = 0;
};

}  // namespace Platform
