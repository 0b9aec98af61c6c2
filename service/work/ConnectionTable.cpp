/*
 * Follows each connection from Opened to Closed through the stages Head, Body and Working, which
 * start over with the next request on it. Every change of stage restarts the waiting time by which
 * BodyArrived and Sweep judge slowness and MakeRoom picks whom to drop. One mutex guards the
 * entries: TooSlow, MakeRoom and Shut expect it to be held already, while Enter takes it itself
 * and so must not be called under it.
 */
#include "service/work/ConnectionTable.h"

#include <sys/socket.h>

#include <algorithm>
#include <chrono>

namespace Service {

std::int64_t SteadyClock::NowSeconds() const {
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

void ConnectionTable::Opened(const void* connection, int fd) {
    std::lock_guard lock(_mutex);
    _entries[connection] = Entry{fd, _opened++, Stage::Head, _clock.NowSeconds()};
    if (_entries.size() >= RoomKeptFrom()) MakeRoom(connection);
}

void ConnectionTable::Closed(const void* connection) {
    std::lock_guard lock(_mutex);
    _entries.erase(connection);
}

void ConnectionTable::Enter(const void* connection, Stage stage) {
    std::lock_guard lock(_mutex);
    const auto found = _entries.find(connection);
    if (found == _entries.end()) return;
    found->second.stage = stage;
    found->second.since = _clock.NowSeconds();
    // Each body is measured from zero; bytes of an earlier one would hide a slow successor.
    found->second.bodyBytes = 0;
}

void ConnectionTable::HeadArrived(const void* connection) { Enter(connection, Stage::Body); }
void ConnectionTable::Working(const void* connection) { Enter(connection, Stage::Working); }
void ConnectionTable::Answered(const void* connection) { Enter(connection, Stage::Head); }

bool ConnectionTable::BodyArrived(const void* connection, std::size_t bytes) {
    std::lock_guard lock(_mutex);
    const auto found = _entries.find(connection);
    if (found == _entries.end()) return true;
    found->second.bodyBytes += bytes;
    return !TooSlow(found->second, _clock.NowSeconds());
}

bool ConnectionTable::TooSlow(const Entry& entry, std::int64_t now) const {
    const std::int64_t waited = now - entry.since;
    switch (entry.stage) {
        case Stage::Head: return waited > _rules.headSeconds;
        case Stage::Body:
            // By the default rules, a body 20 seconds old must have brought 20 * 16384 = 327680
            // bytes.
            return waited > _rules.bodyGraceSeconds &&
                   entry.bodyBytes < _rules.minBodyBytesPerSecond * static_cast<std::size_t>(waited);
        case Stage::Working: return false;
    }
    return false;
}

std::size_t ConnectionTable::RoomKeptFrom() const {
    // A capacity of 1000 keeps 100 places and starts making room at 900; a capacity of 5 still
    // keeps one and starts at 4.
    const int kept = std::max(1, _rules.capacity / 10);
    return static_cast<std::size_t>(std::max(1, _rules.capacity - kept));
}

void ConnectionTable::MakeRoom(const void* opened) {
    Entry* longest = nullptr;
    for (auto& [connection, entry] : _entries) {
        if (connection == opened || entry.closing || entry.stage == Stage::Working) continue;
        // `since` counts whole seconds, so ties are common; the connection opened earlier then
        // goes first.
        if (!longest || std::tie(entry.since, entry.order) < std::tie(longest->since, longest->order)) {
            longest = &entry;
        }
    }
    if (longest) Shut(*longest);
}

void ConnectionTable::Shut(Entry& entry) {
    // The entry stays until Closed erases it; the flag keeps Sweep and MakeRoom from choosing it
    // again.
    entry.closing = true;
    ::shutdown(entry.fd, SHUT_RDWR);
}

void ConnectionTable::Sweep() {
    std::lock_guard lock(_mutex);
    const std::int64_t now = _clock.NowSeconds();
    for (auto& [connection, entry] : _entries) {
        if (!entry.closing && TooSlow(entry, now)) Shut(entry);
    }
}

}  // namespace Service
