#pragma once

#include "platform/http/HeaderLines.h"
#include "platform/http/Request.h"

#include <curl/curl.h>

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Platform::Http {

class HttpClient;

// One request on the wire: its easy handle, what came back, and how it ended. Owned
// through shared pointers by its handles and, while it runs, by its client.
class Transfer {
public:
    // Takes `easy` for this request, whose headers `lines` are: fresh or reset, or
    // `configured` when it already carries the options that stay the same for requests
    // of this method and CA file (see HttpClient).
    Transfer(HttpClient& client, Request request, std::shared_ptr<const HeaderLines> lines, CURL* easy,
             bool configured);
    Transfer(const Transfer&) = delete;
    Transfer& operator=(const Transfer&) = delete;
    ~Transfer();

    [[nodiscard]] CURL* easy() const noexcept { return _easy; }
    // Hands the easy handle back once the transfer is off the wire, for another one.
    [[nodiscard]] CURL* ReleaseEasy() noexcept { return std::exchange(_easy, nullptr); }
    [[nodiscard]] HttpClient* client() const noexcept { return _client; }
    [[nodiscard]] Method method() const noexcept { return _request.method; }
    [[nodiscard]] const std::string& url() const noexcept { return _request.url; }
    [[nodiscard]] const std::string& caFile() const noexcept { return _request.caFile; }
    // The CA file, for the handle's next request to compare with; nothing reads it here
    // once the transfer is off the wire (libcurl keeps its own copy).
    [[nodiscard]] std::string TakeCaFile() noexcept { return std::move(_request.caFile); }
    // The transport's tally of closed connections when this transfer was added.
    [[nodiscard]] std::uint64_t closesAtStart() const noexcept { return _closesAtStart; }
    void SetClosesAtStart(std::uint64_t closes) noexcept { _closesAtStart = closes; }
    [[nodiscard]] bool done() const noexcept { return _done; }
    [[nodiscard]] const std::string& error() const noexcept { return _error; }
    [[nodiscard]] const std::string& body() const noexcept { return _body; }
    [[nodiscard]] long status() const noexcept { return _status; }

    // The transport finished with `result`; called once, after the client let go of it.
    void Complete(CURLcode result);
    // True, once, when the transport failed on kept-alive connections only and before any
    // answer (the server had closed them while idle): the handle is then set to go again
    // on a new connection.
    [[nodiscard]] bool RetryOnNewConnection(CURLcode result);
    [[nodiscard]] bool retried() const noexcept { return _retried; }
    // Ends it as failed with `error` without an answer.
    void Fail(std::string error);

private:
    static std::size_t OnBody(char* data, std::size_t size, std::size_t count, void* self);
    static std::size_t OnHeader(char* data, std::size_t size, std::size_t count, void* self);
    void Finish();

    HttpClient* _client;
    Request _request;
    CURL* _easy = nullptr;
    std::shared_ptr<const HeaderLines> _headerLines;
    char _errorBuffer[CURL_ERROR_SIZE] = {};
    std::string _body;
    std::string _reason;
    std::string _error;
    std::uint64_t _closesAtStart = 0;
    long _status = 0;
    bool _done = false;
    bool _tooLarge = false;
    bool _retried = false;
};

}  // namespace Platform::Http
