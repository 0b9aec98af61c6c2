#pragma once

#include <string>
#include <string_view>

namespace Testing {

// A bare TCP connection to the loopback service from a chosen local address, for
// clients that misbehave: connect and say nothing, trickle bytes, hang up halfway.
class RawConnection {
public:
    // Throws std::runtime_error when the connection cannot be made.
    RawConnection(int port, const std::string& sourceAddress = "127.0.0.1");
    RawConnection(const RawConnection&) = delete;
    RawConnection& operator=(const RawConnection&) = delete;
    ~RawConnection();

    // False once the peer has closed the connection (or on any error).
    bool Send(std::string_view bytes);
    // True when the service closed the connection within `milliseconds`, without sending
    // anything more than it may have sent before.
    [[nodiscard]] bool ClosedByPeerWithin(int milliseconds);
    [[nodiscard]] int fd() const { return _fd; }

private:
    int _fd = -1;
};

}  // namespace Testing
