/*
 * Answers each query from the shared transfer, or with a fixed value for an empty handle.
 */
#include "platform/http/WebRequest.h"

#include "platform/http/HttpClient.h"
#include "platform/http/Transfer.h"

namespace Platform::Http {

namespace {
// Lives as long as the program, so the accessors can return a reference to it.
const std::string EMPTY;
}

bool WebRequest::IsDone() const noexcept { return !_transfer || _transfer->done(); }

const std::string& WebRequest::error() const noexcept { return _transfer ? _transfer->error() : EMPTY; }

const std::string& WebRequest::text() const noexcept { return _transfer ? _transfer->body() : EMPTY; }

long WebRequest::responseCode() const noexcept { return _transfer ? _transfer->status() : 0; }

void WebRequest::Abort() const {
    if (!_transfer || _transfer->done()) return;
    // The client lets go of the transfer before it is marked failed.
    if (auto* client = _transfer->client()) client->Detach(*_transfer);
    _transfer->Fail(ABORTED);
}

}  // namespace Platform::Http
