/*
 * Names the log levels and routes each line, testing for sinks on every write, so the fallback
 * ends once one connects.
 */
#include "platform/log/Log.h"

#include <cstdio>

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
        // Printed by length because a string_view needn't end in a null; the level names are
        // literals, which do.
        std::fprintf(stderr, "[%s] %.*s\n", LogLevelName(level).data(), static_cast<int>(message.size()),
                     message.data());
        return;
    }
    _sinks.Emit(level, message);
}

}  // namespace Platform
