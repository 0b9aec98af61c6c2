/*
 * Opens a listening TCP socket on the first address of the host that accepts both bind and listen,
 * IPv4 or IPv6. The descriptor is closed by the destructor unless Release has given it away.
 */
#include "service/http/ListenSocket.h"

#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>

namespace Service {

ListenSocket::ListenSocket(const std::string& host, int port, const char* what) {
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_flags = AI_PASSIVE | AI_NUMERICSERV;
    addrinfo* found = nullptr;
    const std::string service = std::to_string(port);
    const auto failure = [&] {
        return std::runtime_error(std::string("cannot listen for ") + what + " on " + host + ":" +
                                  std::to_string(port) + " (is the port in use?)");
    };
    // An empty host becomes a null node, which together with AI_PASSIVE means all local
    // interfaces.
    if (getaddrinfo(host.empty() ? nullptr : host.c_str(), service.c_str(), &hints, &found) != 0) throw failure();
    // The loop ends as soon as _fd is set; a candidate that fails is closed and the next one
    // tried.
    for (const addrinfo* address = found; address && _fd < 0; address = address->ai_next) {
        const int fd = ::socket(address->ai_family, address->ai_socktype | SOCK_CLOEXEC, address->ai_protocol);
        if (fd < 0) continue;
        const int yes = 1;
        setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        // Accepted connections inherit it: a reply must not wait for the ack of the last one.
        setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &yes, sizeof yes);
        if (::bind(fd, address->ai_addr, address->ai_addrlen) == 0 && ::listen(fd, SOMAXCONN) == 0) {
            _fd = fd;
        } else {
            ::close(fd);
        }
    }
    freeaddrinfo(found);
    if (_fd < 0) throw failure();
    sockaddr_storage bound{};
    socklen_t length = sizeof bound;
    // Asks the system for the port really bound, because with port 0 the kernel picks it.
    getsockname(_fd, reinterpret_cast<sockaddr*>(&bound), &length);
    _port = ntohs(bound.ss_family == AF_INET6 ? reinterpret_cast<sockaddr_in6*>(&bound)->sin6_port
                                              : reinterpret_cast<sockaddr_in*>(&bound)->sin_port);
}

ListenSocket::~ListenSocket() {
    if (_fd >= 0) ::close(_fd);
}

}  // namespace Service
