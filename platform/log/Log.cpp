/*
 * Sends each line to the connected sinks or, while there are none, to standard error and a bounded
 * store that the next AddSink replays and empties.
 */
#include "platform/log/Log.h"

#include <cstdio>
#include <utility>

namespace Platform {

std::string_view LogLevelName(LogLevel level) noexcept {
    switch (level) {
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    return "info";
}

void Log::Write(LogLevel level, std::string_view message) {
    if (_sinks.size() == 0) {
        // The message need not end in a null character, so its length is passed; the level names
        // are literals and do.
        std::fprintf(stderr, "[%s] %.*s\n", LogLevelName(level).data(), static_cast<int>(message.size()),
                     message.data());
        if (_kept.size() < KEPT_LINES)
            _kept.push_back({level, std::string(message)});
        else
            ++_notKept;
        return;
    }
    _sinks.Emit(level, message);
}

Connection Log::AddSink(Sink sink) {
    // Taken out before the replay, so the next sink to connect does not get the same lines again.
    // After 103 lines without a sink, the new one gets 100 and a warning counting 3.
    const auto kept = std::exchange(_kept, {});
    const auto notKept = std::exchange(_notKept, 0);
    // Connected first: what the sink itself logs while it catches up reaches it too.
    auto connection = _sinks.Connect(sink);
    for (const auto& line : kept) sink(line.level, line.text);
    if (notKept > 0)
        sink(LogLevel::Warning, std::to_string(notKept) +
                                    " more lines written while no sink was connected went to "
                                    "standard error only");
    return connection;
}

}  // namespace Platform
