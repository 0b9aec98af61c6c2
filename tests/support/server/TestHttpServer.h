#pragma once

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace httplib {
class Server;
}

namespace Testing {

// A request as it reached the server: method, target (path and query as sent), every
// header the client sent (names as sent, in name order) and the body's raw bytes.
struct RecordedRequest {
    std::string method;
    std::string target;
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;

    [[nodiscard]] std::vector<std::string> HeaderNames() const;
    [[nodiscard]] std::optional<std::string> Header(const std::string& name) const;
};

// How the server answers one case.
struct Reply {
    int status = 200;
    std::string body;
    std::string contentType = "application/json";
    // Held until Release() (or the server stops): a reply slower than anything waiting on it.
    bool held = false;
    // Announces the whole body's length, sends half of it and closes the connection.
    bool cutShort = false;
    // Sent in chunks of 4 KiB, its length never announced.
    bool chunked = false;

    [[nodiscard]] static Reply Held(std::string body = "") {
        return {200, std::move(body), "application/json", true, false};
    }
    [[nodiscard]] static Reply CutShort(std::string body) {
        return {200, std::move(body), "application/json", false, true};
    }
    [[nodiscard]] static Reply Chunked(std::string body) {
        return {200, std::move(body), "application/octet-stream", false, false, true};
    }
};

// An in-process HTTP server on 127.0.0.1 and an ephemeral port, HTTPS with the test
// certificate made at configure time (for 127.0.0.1 only) or plain HTTP. It records
// every GET and POST and answers each with the reply set for its method and path, or
// 404 with an empty body. Each open connection takes one of its `threads` (a client's
// idle connections too); they are its own, stopped and joined on destruction. A
// connection its client still keeps open holds the stop up to five seconds: let the
// client (the engine) go first, as ServiceFixture does.
class TestHttpServer {
public:
    enum class Scheme { Https, Http };

    // `keepAlive`: how long an idle connection stays open before the server closes it.
    explicit TestHttpServer(Scheme scheme = Scheme::Https, int threads = 32,
                            std::chrono::seconds keepAlive = std::chrono::seconds(5));
    TestHttpServer(const TestHttpServer&) = delete;
    TestHttpServer& operator=(const TestHttpServer&) = delete;
    ~TestHttpServer();

    // The PEM file a client must trust to verify this server.
    [[nodiscard]] static std::string CaFile();

    // "https://127.0.0.1:port" (or http), without a trailing slash.
    [[nodiscard]] std::string Origin() const;
    // "127.0.0.1:port".
    [[nodiscard]] std::string HostAndPort() const;
    [[nodiscard]] int Port() const noexcept { return _port; }

    void Answer(const std::string& method, const std::string& path, Reply reply);
    void Release();
    // From now on requests are only counted, not kept: a benchmark's millions of them
    // would grow the server's memory, and its page faults, through the timing.
    void StopKeepingRequests();

    // The requests kept, in arrival order.
    [[nodiscard]] std::vector<RecordedRequest> Requests() const;
    // Every request received, kept or not.
    [[nodiscard]] std::size_t RequestCount() const;
    // Connections that sent a request, told apart by their client ports (a port the system
    // gives again to a later connection counts once).
    [[nodiscard]] std::size_t ConnectionCount() const;

private:
    struct State;
    std::shared_ptr<State> _state;
    std::unique_ptr<httplib::Server> _server;
    std::thread _thread;
    int _port = 0;
    Scheme _scheme;
};

}  // namespace Testing
