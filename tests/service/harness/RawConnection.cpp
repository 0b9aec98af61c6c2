/*
 * Holds one plain TCP socket from constructor to destructor, for sending raw bytes and waiting for
 * the service to hang up.
 */
#include "harness/RawConnection.h"

#include "support/server/LoopbackSocket.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>

namespace Testing {

RawConnection::RawConnection(int port, const std::string& sourceAddress) {
    _fd = ConnectFromLoopback(port, sourceAddress);
    if (_fd < 0) throw std::runtime_error("cannot connect from " + sourceAddress);
}

RawConnection::~RawConnection() { ::close(_fd); }

bool RawConnection::Send(std::string_view bytes) {
    // MSG_NOSIGNAL makes a write to a closed connection fail instead of raising a SIGPIPE that
    // could end the test process.
    return ::send(_fd, bytes.data(), bytes.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(bytes.size());
}

bool RawConnection::ClosedByPeerWithin(int milliseconds) {
    pollfd waiting{_fd, POLLIN, 0};
    // Arriving bytes are dropped until recv reports the end (0) or an error such as a reset (-1).
    while (::poll(&waiting, 1, milliseconds) == 1) {
        char buffer[4096];
        const ssize_t n = ::recv(_fd, buffer, sizeof buffer, 0);
        if (n <= 0) return true;
    }
    return false;
}

}  // namespace Testing
