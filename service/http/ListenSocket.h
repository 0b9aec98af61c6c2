#pragma once

#include <string>

namespace Service {

// A listening TCP socket of our own, handed to the HTTP server: it sets SO_REUSEADDR
// but not SO_REUSEPORT, so a second service fails to start instead of sharing the port,
// and it listens with the system's full backlog so a burst of connections is not dropped.
class ListenSocket {
public:
    // Port 0: any free port. Throws std::runtime_error naming what could not be bound.
    ListenSocket(const std::string& host, int port, const char* what);
    ListenSocket(const ListenSocket&) = delete;
    ListenSocket& operator=(const ListenSocket&) = delete;
    ~ListenSocket();

    [[nodiscard]] int fd() const { return _fd; }
    [[nodiscard]] int port() const { return _port; }
    // The server took the socket back from us (it closes it).
    void Release() { _fd = -1; }

private:
    int _fd = -1;
    int _port = 0;
};

}  // namespace Service
