#pragma once

#include "service/ServiceLog.h"
#include "service/http/HttpHandler.h"
#include "service/http/ListenSocket.h"
#include "service/work/MemoryBudget.h"

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <optional>
#include <string>

struct MHD_Daemon;

namespace Service {

// How many connections the server keeps and for how long, whoever opens them.
struct ConnectionLimits {
    int total = 1000;
    int perAddress = 32;
    // A connection that sends nothing for this long is closed.
    int idleSeconds = 10;
    // Threads that move bytes (and TLS) for all connections.
    int eventThreads = 2;
};

struct TlsMaterial {
    std::string certificateChainPem;
    std::string privateKeyPem;
};

// An event-driven HTTP/1.1 server (libmicrohttpd on epoll): connections, TLS and bodies
// cost no request thread, so silent or slow clients hold only their socket and a few
// kilobytes. Bodies are decoded as they arrive and held against the memory budget; a
// request's work runs on the pool the handler names while its connection waits
// suspended. Pipelined requests are answered one after another. Every reply gets one
// log line: client address, method, path and status.
class HttpServer {
public:
    // Starts serving on `socket` at once; throws std::runtime_error when it cannot.
    HttpServer(ListenSocket& socket, const std::optional<TlsMaterial>& tls, const ConnectionLimits& limits,
               HttpHandler& handler, MemoryBudget& budget, ServiceLog& log);
    HttpServer(const HttpServer&) = delete;
    HttpServer& operator=(const HttpServer&) = delete;
    ~HttpServer();

    // Answers new requests 503, lets the requests in progress be answered (for up to
    // ten seconds) and closes every connection.
    void Stop();

    struct Exchange;

private:
    friend struct ExchangeAccess;

    MHD_Daemon* _daemon = nullptr;
    HttpHandler& _handler;
    MemoryBudget& _budget;
    ServiceLog& _log;
    std::mutex _mutex;
    std::condition_variable _idle;
    std::size_t _inProgress = 0;
    std::atomic<bool> _stopping{false};
};

}  // namespace Service
