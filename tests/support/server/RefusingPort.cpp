/*
 * Binds a socket to a loopback port and never calls listen on it, so connection attempts there are
 * refused.
 */
#include "support/server/RefusingPort.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>

namespace Testing {

RefusingPort::RefusingPort() : _socket(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    // sin_port is 0 here, so bind picks a free port and getsockname reads it back.
    if (_socket < 0 || ::bind(_socket, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::getsockname(_socket, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        // The destructor doesn't run when a constructor throws, so the descriptor is closed here.
        if (_socket >= 0) ::close(_socket);
        throw std::runtime_error("no port to refuse on");
    }
    _port = ntohs(address.sin_port);
}

RefusingPort::~RefusingPort() { ::close(_socket); }

}  // namespace Testing
