#pragma once

#include <memory>
#include <string>

namespace Platform::Http {

class Transfer;

// A handle to one request, shared by copies. Frame tasks co_await it (it is done once
// it has an answer, has failed or was aborted). When every handle to a running request
// is gone, nobody can read its answer, so the client ends it at its next poll.
class WebRequest {
public:
    WebRequest() = default;
    explicit WebRequest(std::shared_ptr<Transfer> transfer) : _transfer(std::move(transfer)) {}

    // An empty handle (never sent) counts as done.
    [[nodiscard]] bool IsDone() const noexcept;
    // Empty on success; the transport's message when it failed, "{code} {reason}" for a
    // status of 400 or more, "Request aborted" after Abort(), BODY_TOO_LARGE for a body
    // over the request's `maxBodyBytes`, NO_URL for an empty URL.
    [[nodiscard]] const std::string& error() const noexcept;
    // The body as received; empty after a transport failure or an abort.
    [[nodiscard]] const std::string& text() const noexcept;
    // The HTTP status, 0 before one has arrived.
    [[nodiscard]] long responseCode() const noexcept;

    // Ends a running request at once as failed; nothing for one that is done.
    void Abort() const;

    static constexpr const char* ABORTED = "Request aborted";
    static constexpr const char* BODY_TOO_LARGE = "Response body over the request's limit";
    // A request with an empty URL (an app without a service) fails so, without a connection.
    static constexpr const char* NO_URL = "No URL to send the request to";

private:
    std::shared_ptr<Transfer> _transfer;
};

}  // namespace Platform::Http
