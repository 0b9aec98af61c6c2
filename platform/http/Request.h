#pragma once

#include <string>
#include <vector>

namespace Platform::Http {

enum class Method { Get, Post };

struct Header {
    std::string name;
    std::string value;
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
};

}  // namespace Platform::Http
