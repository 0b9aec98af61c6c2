/*
 * Puts one mutex around the engine log, so that writing a line, adding a sink and removing one
 * never overlap.
 */
#include "service/ServiceLog.h"

#include <memory>

namespace Service {

void ServiceLog::Write(Platform::LogLevel level, std::string_view message) {
    std::lock_guard lock(_mutex);
    _log.Write(level, message);
}

Platform::Connection ServiceLog::AddSink(Platform::Log::Sink sink) {
    std::lock_guard lock(_mutex);
    auto inner = std::make_shared<Platform::Connection>(_log.AddSink(std::move(sink)));
    // Disconnecting takes the same lock, so a sink must not disconnect itself while it is being
    // called.
    return Platform::Connection([this, inner] {
        std::lock_guard disconnectLock(_mutex);
        inner->Disconnect();
    });
}

}  // namespace Service
