#pragma once

#include "service/ServiceClock.h"
#include "service/ServiceLog.h"
#include "service/http/HttpHandler.h"
#include "service/http/ListenSocket.h"
#include "service/work/ConnectionTable.h"
#include "service/work/MemoryBudget.h"

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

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
    // A request's head must have arrived this long after the connection opened or its
    // last answer went out.
    int headSeconds = 15;
    // After the first ten seconds, a body that came slower than this is dropped.
    std::size_t minBodyBytesPerSecond = 16 * 1024;
};

struct TlsMaterial {
    std::string certificateChainPem;
    std::string privateKeyPem;
};

// An event-driven HTTP/1.1 server (libmicrohttpd on epoll): connections, TLS and bodies
// cost no request thread, so silent or slow clients hold only their socket and a few
// kilobytes, and not for long (`ConnectionTable`: head deadline, body rate, room made
// for newcomers). A body is admitted only when its whole announced size can be held
// against the memory budget (within its address's share), and a reply is held against
// it until sent; a request's work runs on the pool the handler names while its
// connection waits suspended. Pipelined requests are answered one after another. Every
// reply gets one log line: client address, method, path and status.
class HttpServer {
public:
    // Starts serving on `socket` at once; throws std::runtime_error when it cannot.
    // `clock` times the connections' deadlines; `trustedProxies`: balancers whose
    // "X-Forwarded-For" names the client (`ClientAddressOf`).
    HttpServer(ListenSocket& socket, const std::optional<TlsMaterial>& tls, const ConnectionLimits& limits,
               HttpHandler& handler, MemoryBudget& budget, ServiceLog& log, const ServiceClock& clock,
               std::vector<std::string> trustedProxies = {});
    HttpServer(const HttpServer&) = delete;
    HttpServer& operator=(const HttpServer&) = delete;
    ~HttpServer();

    // Answers new requests 503, lets the requests in progress be answered (for up to
    // ten seconds) and closes every connection.
    void Stop();

    struct Exchange;

private:
    friend struct ExchangeAccess;

    void SweepUntilStopped();

    MHD_Daemon* _daemon = nullptr;
    ConnectionTable _connections;
    HttpHandler& _handler;
    const std::vector<std::string> _trustedProxies;
    MemoryBudget& _budget;
    ServiceLog& _log;
    std::mutex _mutex;
    std::condition_variable _idle;
    std::size_t _inProgress = 0;
    std::atomic<bool> _stopping{false};
    std::condition_variable _stopSweeping;
    std::thread _sweeper;
};

}  // namespace Service
