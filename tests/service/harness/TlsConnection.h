#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

typedef struct ssl_ctx_st SSL_CTX;
typedef struct ssl_st SSL;

namespace Testing {

// A TLS connection made with OpenSSL directly, for what libcurl does not let a test
// choose: the protocol version, the cipher suites, several requests in one write.
class TlsConnection {
public:
    struct Offer {
        // TLS1_VERSION ... TLS1_3_VERSION; 0 leaves OpenSSL's choice.
        int maxVersion = 0;
        int minVersion = 0;
        // OpenSSL's TLS 1.2 cipher list; empty leaves the default.
        std::string ciphers;
    };

    // Connects from `sourceAddress` and shakes hands; handshakeError() tells whether
    // that worked.
    TlsConnection(int port, const std::string& caFile, const Offer& offer,
                  const std::string& sourceAddress = "127.0.0.1");
    TlsConnection(const TlsConnection&) = delete;
    TlsConnection& operator=(const TlsConnection&) = delete;
    ~TlsConnection();

    // Empty after a successful handshake, else OpenSSL's reason.
    [[nodiscard]] const std::string& handshakeError() const { return _error; }
    bool Write(std::string_view bytes);
    // Everything the service sends until it closes the connection or is silent for
    // `silenceMilliseconds`.
    [[nodiscard]] std::string ReadAll(int silenceMilliseconds);
    // Up to `bytes` of what the service sends, leaving the rest unread.
    [[nodiscard]] std::string ReadSome(std::size_t bytes, int silenceMilliseconds);

private:
    int _fd = -1;
    SSL_CTX* _context = nullptr;
    SSL* _ssl = nullptr;
    std::string _error;
};

}  // namespace Testing
