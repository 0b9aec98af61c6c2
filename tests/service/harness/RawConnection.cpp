#include "harness/RawConnection.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>

namespace Testing {

RawConnection::RawConnection(int port, const std::string& sourceAddress) {
    _fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (_fd < 0) throw std::runtime_error("socket failed");
    sockaddr_in local{};
    local.sin_family = AF_INET;
    inet_pton(AF_INET, sourceAddress.c_str(), &local.sin_addr);
    sockaddr_in remote{};
    remote.sin_family = AF_INET;
    remote.sin_port = htons(static_cast<std::uint16_t>(port));
    inet_pton(AF_INET, "127.0.0.1", &remote.sin_addr);
    if (::bind(_fd, reinterpret_cast<sockaddr*>(&local), sizeof local) != 0 ||
        ::connect(_fd, reinterpret_cast<sockaddr*>(&remote), sizeof remote) != 0) {
        ::close(_fd);
        throw std::runtime_error("cannot connect from " + sourceAddress);
    }
}

RawConnection::~RawConnection() { ::close(_fd); }

bool RawConnection::Send(std::string_view bytes) {
    return ::send(_fd, bytes.data(), bytes.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(bytes.size());
}

bool RawConnection::ClosedByPeerWithin(int milliseconds) {
    pollfd waiting{_fd, POLLIN, 0};
    while (::poll(&waiting, 1, milliseconds) == 1) {
        char buffer[4096];
        const ssize_t n = ::recv(_fd, buffer, sizeof buffer, 0);
        if (n <= 0) return true;
    }
    return false;
}

}  // namespace Testing
