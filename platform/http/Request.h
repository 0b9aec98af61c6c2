#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace Platform::Http {

enum class Method { Get, Post };

struct Header {
    std::string name;
    std::string value;

    friend bool operator==(const Header&, const Header&) = default;
};

// What to send. Only these headers go out, besides the Host and Content-Length that
// HTTP/1.1 itself needs: the transport adds none of its own.
struct Request {
    Method method = Method::Get;
    std::string url;
    std::vector<Header> headers;
    // Sent with its length, never chunked; POST only.
    std::string body;
    // Trust anchors (PEM) to verify the server with; empty: the system's store.
    std::string caFile;
    // A longer body ends the request as failed (BODY_TOO_LARGE) as soon as it shows; 0: no limit.
    std::size_t maxBodyBytes = 0;
};

}  // namespace Platform::Http
