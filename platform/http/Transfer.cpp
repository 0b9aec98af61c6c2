#include "platform/http/Transfer.h"

#include "platform/http/HttpClient.h"
#include "platform/http/WebRequest.h"

#include <algorithm>
#include <new>
#include <string_view>

namespace Platform::Http {

namespace {

// The reason phrase of a status line ("HTTP/1.1 500 Internal Server Error\r\n").
std::string ReasonOf(std::string_view line) {
    while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.remove_suffix(1);
    const auto first = line.find(' ');
    if (first == std::string_view::npos) return {};
    const auto second = line.find(' ', first + 1);
    return second == std::string_view::npos ? std::string() : std::string(line.substr(second + 1));
}

}  // namespace

Transfer::Transfer(HttpClient& client, Request request, std::shared_ptr<const HeaderLines> lines, CURL* easy,
                   bool configured)
    : _client(&client), _request(std::move(request)), _easy(easy), _headerLines(std::move(lines)) {
    if (_easy == nullptr) throw std::bad_alloc();
    if (!configured) {
        curl_easy_setopt(_easy, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(_easy, CURLOPT_HTTP_VERSION, CURL_HTTP_VERSION_1_1);
        curl_easy_setopt(_easy, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(_easy, CURLOPT_SSL_VERIFYPEER, 1L);
        curl_easy_setopt(_easy, CURLOPT_SSL_VERIFYHOST, 2L);
        if (!_request.caFile.empty()) curl_easy_setopt(_easy, CURLOPT_CAINFO, _request.caFile.c_str());
        curl_easy_setopt(_easy, CURLOPT_WRITEFUNCTION, &Transfer::OnBody);
        curl_easy_setopt(_easy, CURLOPT_HEADERFUNCTION, &Transfer::OnHeader);
        if (_request.method == Method::Post) curl_easy_setopt(_easy, CURLOPT_POST, 1L);
    }
    curl_easy_setopt(_easy, CURLOPT_PRIVATE, this);
    curl_easy_setopt(_easy, CURLOPT_URL, _request.url.c_str());
    curl_easy_setopt(_easy, CURLOPT_HTTPHEADER, _headerLines->list());
    curl_easy_setopt(_easy, CURLOPT_ERRORBUFFER, _errorBuffer);
    curl_easy_setopt(_easy, CURLOPT_WRITEDATA, this);
    curl_easy_setopt(_easy, CURLOPT_HEADERDATA, this);
    // An announced length over the cap fails before any byte; 0 lifts an earlier one.
    curl_easy_setopt(_easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(_request.maxBodyBytes));
    if (_request.method == Method::Post) {
        curl_easy_setopt(_easy, CURLOPT_POSTFIELDS, _request.body.data());
        curl_easy_setopt(_easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(_request.body.size()));
    }
}

Transfer::~Transfer() {
    if (_easy != nullptr) curl_easy_cleanup(_easy);
}

std::size_t Transfer::OnBody(char* data, std::size_t size, std::size_t count, void* self) {
    auto& transfer = *static_cast<Transfer*>(self);
    const std::size_t limit = transfer._request.maxBodyBytes;
    if (limit > 0 && size * count > limit - transfer._body.size()) {
        transfer._tooLarge = true;
        return 0;  // libcurl ends the transfer
    }
    // A capped body of announced length is held in one piece from its first bytes on; an
    // announced length is believed only up to the cap.
    if (limit > 0 && transfer._body.empty()) {
        curl_off_t length = -1;
        if (curl_easy_getinfo(transfer._easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length) == CURLE_OK && length > 0)
            transfer._body.reserve(std::min(static_cast<std::size_t>(length), limit));
    }
    transfer._body.append(data, size * count);
    return size * count;
}

std::size_t Transfer::OnHeader(char* data, std::size_t size, std::size_t count, void* self) {
    const std::string_view line(data, size * count);
    if (line.starts_with("HTTP/")) static_cast<Transfer*>(self)->_reason = ReasonOf(line);
    return size * count;
}

void Transfer::Complete(CURLcode result) {
    if (_tooLarge || result == CURLE_FILESIZE_EXCEEDED) {
        Fail(WebRequest::BODY_TOO_LARGE);
        return;
    }
    if (result != CURLE_OK) {
        Fail(_errorBuffer[0] != '\0' ? std::string(_errorBuffer) : std::string(curl_easy_strerror(result)));
        return;
    }
    curl_easy_getinfo(_easy, CURLINFO_RESPONSE_CODE, &_status);
    if (_status >= 400) _error = std::to_string(_status) + " " + _reason;
    Finish();
}

bool Transfer::RetryOnNewConnection(CURLcode result) {
    // libcurl's own retry covers these three, but only on another cached connection: a
    // TLS close notification waiting on an idle one passes its liveness check, so after a
    // server's idle timeout every cached connection may be dead.
    if (_retried || (result != CURLE_SEND_ERROR && result != CURLE_RECV_ERROR && result != CURLE_GOT_NOTHING))
        return false;
    long connects = -1;
    long headerBytes = -1;
    curl_easy_getinfo(_easy, CURLINFO_NUM_CONNECTS, &connects);
    curl_easy_getinfo(_easy, CURLINFO_HEADER_SIZE, &headerBytes);
    if (connects != 0 || headerBytes != 0 || !_body.empty()) return false;
    _retried = true;
    _errorBuffer[0] = '\0';
    curl_easy_setopt(_easy, CURLOPT_FRESH_CONNECT, 1L);
    return true;
}

void Transfer::Fail(std::string error) {
    _error = std::move(error);
    _body.clear();
    Finish();
}

void Transfer::Finish() {
    _client = nullptr;
    _done = true;
}

}  // namespace Platform::Http
