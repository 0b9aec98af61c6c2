#pragma once

#include "platform/http/Request.h"

#include <string>

namespace Platform::Http {

class HttpClient;

// One request on the browser's fetch (the web build's Transfer): what was asked, what
// came back and how it ended. `id` names it to the page's script while it runs.
class Transfer {
public:
    Transfer(HttpClient& client, Request request, int id) : _client(&client), _request(std::move(request)), _id(id) {}
    Transfer(const Transfer&) = delete;
    Transfer& operator=(const Transfer&) = delete;

    [[nodiscard]] HttpClient* client() const noexcept { return _client; }
    [[nodiscard]] const Request& request() const noexcept { return _request; }
    [[nodiscard]] int id() const noexcept { return _id; }
    [[nodiscard]] bool done() const noexcept { return _done; }
    [[nodiscard]] const std::string& error() const noexcept { return _error; }
    [[nodiscard]] const std::string& body() const noexcept { return _body; }
    [[nodiscard]] long status() const noexcept { return _status; }

    // An answer with `status` (its reason phrase `reason`) and `body`.
    void Complete(long status, const std::string& reason, std::string body);
    // Ends it as failed with `error` without an answer.
    void Fail(std::string error);

private:
    HttpClient* _client;
    Request _request;
    int _id;
    std::string _body;
    std::string _error;
    long _status = 0;
    bool _done = false;
};

}  // namespace Platform::Http
