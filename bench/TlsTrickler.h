#pragma once

// A TLS connection from a chosen loopback address that writes what the bench says and
// never reads: a client that sends a request's head or body slowly, or never reads its
// reply. It does not verify the service (the bench wants the bytes on the wire only).
#include "support/server/LoopbackSocket.h"

#include <openssl/ssl.h>

#include <poll.h>
#include <unistd.h>

#include <string>
#include <string_view>

namespace Bench {

class TlsTrickler {
public:
    TlsTrickler(int port, const std::string& sourceAddress) {
        _context = SSL_CTX_new(TLS_client_method());
        _fd = Testing::ConnectFromLoopback(port, sourceAddress);
        if (_fd < 0) return;
        _ssl = SSL_new(_context);
        SSL_set_fd(_ssl, _fd);
        _open = SSL_connect(_ssl) == 1;
    }
    TlsTrickler(const TlsTrickler&) = delete;
    TlsTrickler& operator=(const TlsTrickler&) = delete;
    ~TlsTrickler() {
        if (_ssl) SSL_free(_ssl);
        SSL_CTX_free(_context);
        if (_fd >= 0) ::close(_fd);
    }

    // False once the service has closed the connection (or never let it shake hands).
    bool Write(std::string_view bytes) {
        if (_open && !ClosedByPeer()) {
            _open = SSL_write(_ssl, bytes.data(), static_cast<int>(bytes.size())) == static_cast<int>(bytes.size());
        }
        return _open;
    }
    [[nodiscard]] bool open() { return _open && !ClosedByPeer(); }

private:
    bool ClosedByPeer() {
        pollfd waiting{_fd, POLLIN | POLLRDHUP, 0};
        if (::poll(&waiting, 1, 0) == 1 && (waiting.revents & (POLLRDHUP | POLLHUP | POLLERR))) _open = false;
        return !_open;
    }

    SSL_CTX* _context = nullptr;
    SSL* _ssl = nullptr;
    int _fd = -1;
    bool _open = false;
};

}  // namespace Bench
