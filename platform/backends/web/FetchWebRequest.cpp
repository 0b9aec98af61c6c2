/*
 * Settles transfers and lets a WebRequest report on them. A transfer ends once: the first Complete
 * or Fail sets `_done` and lets go of the client pointer, and later calls change nothing. A
 * request without a transfer reads as done, with empty texts and code 0.
 */
#include "platform/backends/web/FetchTransfer.h"
#include "platform/http/HttpClient.h"
#include "platform/http/WebRequest.h"

namespace Platform::Http {

namespace {
const std::string EMPTY;
}

void Transfer::Complete(long status, const std::string& reason, std::string body) {
    if (_done) return;
    _status = status;
    _body = std::move(body);
    // Status 404 with reason "Not Found" becomes the error "404 Not Found"; the body stays
    // readable beside it.
    if (_status >= 400) _error = std::to_string(_status) + " " + reason;
    _done = true;
    _client = nullptr;
}

void Transfer::Fail(std::string error) {
    if (_done) return;
    _error = std::move(error);
    _body.clear();
    _done = true;
    _client = nullptr;
}

bool WebRequest::IsDone() const noexcept { return !_transfer || _transfer->done(); }

const std::string& WebRequest::error() const noexcept { return _transfer ? _transfer->error() : EMPTY; }

const std::string& WebRequest::text() const noexcept { return _transfer ? _transfer->body() : EMPTY; }

long WebRequest::responseCode() const noexcept { return _transfer ? _transfer->status() : 0; }

void WebRequest::Abort() const {
    if (!_transfer || _transfer->done()) return;
    // Detach comes first: Fail clears the client pointer it is reached through.
    if (auto* client = _transfer->client()) client->Detach(*_transfer);
    _transfer->Fail(ABORTED);
}

}  // namespace Platform::Http
