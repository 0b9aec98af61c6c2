#include "harness/TlsConnection.h"

#include "support/server/LoopbackSocket.h"

#include <openssl/err.h>
#include <openssl/ssl.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <stdexcept>

namespace Testing {

namespace {

std::string LastError() {
    char text[256];
    ERR_error_string_n(ERR_get_error(), text, sizeof text);
    return text;
}

}  // namespace

TlsConnection::TlsConnection(int port, const std::string& caFile, const Offer& offer,
                             const std::string& sourceAddress) {
    _context = SSL_CTX_new(TLS_client_method());
    SSL_CTX_load_verify_locations(_context, caFile.c_str(), nullptr);
    SSL_CTX_set_verify(_context, SSL_VERIFY_PEER, nullptr);
    // TLS 1.0 and 1.1 are off at OpenSSL's default security level; the test asks anyway.
    if (offer.minVersion != 0 && offer.minVersion < TLS1_2_VERSION) SSL_CTX_set_security_level(_context, 0);
    if (offer.minVersion != 0) SSL_CTX_set_min_proto_version(_context, offer.minVersion);
    if (offer.maxVersion != 0) SSL_CTX_set_max_proto_version(_context, offer.maxVersion);
    // The call fails only when no cipher in the list is usable. The list does not govern TLS 1.3,
    // so a test of these ciphers also needs maxVersion at TLS 1.2 or lower.
    if (!offer.ciphers.empty() && SSL_CTX_set_cipher_list(_context, offer.ciphers.c_str()) != 1) {
        throw std::runtime_error("OpenSSL knows none of " + offer.ciphers);
    }
    _fd = ConnectFromLoopback(port, sourceAddress);
    if (_fd < 0) throw std::runtime_error("cannot connect");
    _ssl = SSL_new(_context);
    SSL_set_fd(_ssl, _fd);
    SSL_set_tlsext_host_name(_ssl, "localhost");
    if (SSL_connect(_ssl) != 1) _error = LastError();
}

TlsConnection::~TlsConnection() {
    SSL_free(_ssl);
    SSL_CTX_free(_context);
    ::close(_fd);
}

bool TlsConnection::Write(std::string_view bytes) {
    return _error.empty() &&
           SSL_write(_ssl, bytes.data(), static_cast<int>(bytes.size())) == static_cast<int>(bytes.size());
}

std::string TlsConnection::ReadAll(int silenceMilliseconds) {
    std::string received;
    while (_error.empty()) {
        // Decrypted bytes may already wait inside OpenSSL, where poll on the socket cannot see
        // them; without this check the loop could stop with data unread.
        if (SSL_pending(_ssl) == 0) {
            pollfd waiting{_fd, POLLIN, 0};
            if (::poll(&waiting, 1, silenceMilliseconds) != 1) break;
        }
        char buffer[16384];
        const int n = SSL_read(_ssl, buffer, sizeof buffer);
        // Covers a closed connection as well as an error; what arrived before is still returned.
        if (n <= 0) break;
        received.append(buffer, static_cast<std::size_t>(n));
    }
    return received;
}

std::string TlsConnection::ReadSome(std::size_t bytes, int silenceMilliseconds) {
    std::string received;
    while (_error.empty() && received.size() < bytes) {
        if (SSL_pending(_ssl) == 0) {
            pollfd waiting{_fd, POLLIN, 0};
            if (::poll(&waiting, 1, silenceMilliseconds) != 1) break;
        }
        char buffer[256];
        const int n = SSL_read(_ssl, buffer, static_cast<int>(std::min(sizeof buffer, bytes - received.size())));
        if (n <= 0) break;
        received.append(buffer, static_cast<std::size_t>(n));
    }
    return received;
}

}  // namespace Testing
