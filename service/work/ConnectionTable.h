#pragma once

#include "service/ServiceClock.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <mutex>

namespace Service {

// A server's open connections, what each waits for and since when, so that those that
// hold a place without getting anywhere lose it: a request's head must arrive within a
// deadline, a body at a minimum rate, and when the table is nearly full the connection
// that has waited longest on its client makes room for a new one. A connection is
// closed by shutting its socket down, which the server then reads as a hang-up.
// Connections whose request the service is working on or answering are never closed.
class ConnectionTable {
public:
    struct Rules {
        int capacity = 1000;
        // From the connection's start, or from the last answer on it.
        std::int64_t headSeconds = 15;
        std::size_t minBodyBytesPerSecond = 16 * 1024;
        // Bodies are judged by their rate only after this long.
        std::int64_t bodyGraceSeconds = 10;
    };

    ConnectionTable(const Rules& rules, const ServiceClock& clock) : _rules(rules), _clock(clock) {}

    void Opened(const void* connection, int fd);
    void Closed(const void* connection);
    void HeadArrived(const void* connection);
    // False when the body, with these bytes, came slower than the minimum rate.
    [[nodiscard]] bool BodyArrived(const void* connection, std::size_t bytes);
    // The request now waits on the service, not on its client.
    void Working(const void* connection);
    // The request was answered; the next head may come.
    void Answered(const void* connection);
    // Closes the connections past their head deadline or below the body rate.
    void Sweep();

private:
    enum class Stage { Head, Body, Working };
    struct Entry {
        int fd;
        std::uint64_t order;
        Stage stage = Stage::Head;
        std::int64_t since = 0;
        std::size_t bodyBytes = 0;
        bool closing = false;
    };

    [[nodiscard]] bool TooSlow(const Entry& entry, std::int64_t now) const;
    // Makes room for one more once the table is this full.
    [[nodiscard]] std::size_t RoomKeptFrom() const;
    void MakeRoom(const void* opened);
    static void Shut(Entry& entry);
    void Enter(const void* connection, Stage stage);

    const Rules _rules;
    const ServiceClock& _clock;
    std::mutex _mutex;
    std::map<const void*, Entry> _entries;
    std::uint64_t _opened = 0;
};

// Seconds of a clock that never jumps, for connection deadlines.
class SteadyClock final : public ServiceClock {
public:
    [[nodiscard]] std::int64_t NowSeconds() const override;
};

}  // namespace Service
