/*
 * Copies each log line to standard output through a sink that captures the engine, which must
 * outlive the printer.
 */
#include "app/LogPrinter.h"

#include "platform/engine/Engine.h"

#include <cstdio>

LogPrinter::LogPrinter(Platform::Engine& engine) {
    _sink = engine.log().AddSink([&engine](Platform::LogLevel level, std::string_view text) {
        std::printf("[%7.2f s] %-7s %.*s\n", engine.time().unscaledTime, Platform::LogLevelName(level).data(),
                    static_cast<int>(text.size()), text.data());
        // Flushed line by line, so piped output keeps up with the log.
        std::fflush(stdout);
    });
}
