#pragma once

#include <sys/epoll.h>

#include <array>
#include <cstdint>
#include <span>
#include <vector>

namespace Platform::Http {

// The sockets libcurl wants watched, in an epoll set. A connection's socket that goes
// back to libcurl's cache stays in the set, so the next transfer on it costs no system
// call; should it turn ready while idle (the server closing it), it leaves the set then.
// Only sockets seen opened (`Opened`) stay: their closing is told (`Closing`), so a
// number in the set always means the socket it was put there for.
class SocketWatch {
public:
    SocketWatch();
    SocketWatch(const SocketWatch&) = delete;
    SocketWatch& operator=(const SocketWatch&) = delete;
    ~SocketWatch();

    // A connection's socket, just made.
    void Opened(int socket);
    // Just before `socket` is closed.
    void Closing(int socket);
    // Watches `socket` for `events` (EPOLLIN, EPOLLOUT or both) from now on.
    void Watch(int socket, std::uint32_t events);
    // Nobody waits on `socket` for now.
    void Unwatch(int socket);
    // `fd` reading ready ends a Wait too; Ready leaves it out.
    void WakeOn(int fd);

    // The watched sockets that are ready now, valid until the next call.
    [[nodiscard]] std::span<const epoll_event> Ready();
    // Blocks until a socket is ready, for at most `milliseconds`.
    void Wait(int milliseconds) const;

private:
    struct Entry {
        std::uint32_t events = 0;  // as in the set; 0: not in it
        bool connection = false;   // seen opened: may stay in the set while idle
        bool idle = false;         // in the set, nobody waits on it
    };
    Entry& At(int socket);
    void Drop(int socket, Entry& entry);

    int _epoll;
    int _wake = -1;
    std::vector<Entry> _entries;
    std::array<epoll_event, 256> _ready{};
};

}  // namespace Platform::Http
