#pragma once

#include "platform/http/Request.h"
#include "platform/http/WebRequest.h"
#include "platform/signal/Connection.h"

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Platform {
class Engine;
class Log;
}  // namespace Platform

namespace Platform::Http {

class BackgroundWork;
class Transfer;

// The engine's HTTP client: every transfer runs on one libcurl multi handle that the
// engine drives once per frame, before the behaviours, so a frame task sees a request
// done in the frame its answer arrived. One thread of ours, for work on what came that
// must not stall a frame (Offload); TLS peers are always verified; only http and https
// URLs are followed, and no redirects. A server that fails the certificate check is named
// in a warning of the engine log, once for each server and trust anchors, since what its
// callers make of the failure rarely says so.
class HttpClient {
public:
    explicit HttpClient(Engine& engine);
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;
    // Requests still running end as aborted.
    ~HttpClient();

    [[nodiscard]] static HttpClient& Of(Engine& engine);

    // Starts the request; it goes on the wire at the next frame.
    [[nodiscard]] WebRequest Send(Request request);

    // Runs `work` (which must not throw) on the client's worker thread, then `then` on the
    // engine's thread at a later poll. WaitForActivity waits for it as for a transfer.
    void Offload(std::function<void()> work, std::function<void()> then);

    // Blocks until a running transfer or offloaded work has news or `timeout` passes;
    // returns at once when nothing runs, a request waits to go out or `timeout` is not
    // positive. For hosts that idle between frames (a headless runner, tests).
    void WaitForActivity(std::chrono::milliseconds timeout);

    [[nodiscard]] std::size_t inFlight() const noexcept { return _running.size(); }

private:
    friend class WebRequest;  // aborting
    struct Multi;             // libcurl's multi handle, kept out of this header

    // A running transfer leaves the multi handle.
    void Detach(Transfer& transfer);
    // Puts the requests sent since the last poll into the multi handle.
    void AddWaiting();
    void Poll();
    void PollTransfers();
    void WarnOfCertificate(const Transfer& transfer);

    std::unique_ptr<Multi> _multi;
    std::vector<std::shared_ptr<Transfer>> _running;
    std::vector<Transfer*> _waiting;  // among the running, not yet in the multi handle
    Connection _poller;
    Log& _log;
    std::vector<std::string> _certificateWarnings;  // server and CA file of each warning given
    std::unique_ptr<BackgroundWork> _background;  // gone first, with what its work holds
};

}  // namespace Platform::Http
