/*
 * Performs HTTPS requests over one libcurl handle and returns each outcome as an HttpReply. Post
 * and Get end in Send, which sets the options, runs the transfer on the calling thread and fills
 * the reply through the callbacks Collect and NoteUpload. A failed transfer does not throw: status
 * stays 0 and transportError holds the reason.
 */
#include "harness/HttpsClient.h"

#include <curl/curl.h>

#include <stdexcept>

namespace Testing {

namespace {

// A body may arrive in several pieces, so each is appended. Returning a count other than the one
// received would make libcurl abort the transfer.
std::size_t Collect(char* data, std::size_t size, std::size_t count, void* target) {
    static_cast<std::string*>(target)->append(data, size * count);
    return size * count;
}

struct Progress {
    HttpReply& reply;
    const std::function<void()>& onUploaded;
};

int NoteUpload(void* target, curl_off_t, curl_off_t, curl_off_t uploadTotal, curl_off_t uploadNow) {
    auto& progress = *static_cast<Progress*>(target);
    // Progress is reported repeatedly, so an `uploaded` still at its default value marks the first
    // report of a complete upload. Without a body uploadTotal is 0, and neither the time is set
    // nor the callback run.
    if (uploadTotal > 0 && uploadNow == uploadTotal &&
        progress.reply.uploaded == std::chrono::steady_clock::time_point()) {
        progress.reply.uploaded = std::chrono::steady_clock::now();
        if (progress.onUploaded) progress.onUploaded();
    }
    return 0;
}

}  // namespace

HttpsClient::HttpsClient(std::string baseUrl, std::string caFile, std::optional<std::string> token,
                         std::string sourceAddress)
    : _baseUrl(std::move(baseUrl)),
      _caFile(std::move(caFile)),
      _token(std::move(token)),
      _sourceAddress(std::move(sourceAddress)),
      _curl(curl_easy_init()) {
    if (!_curl) throw std::runtime_error("curl_easy_init failed");
}

HttpsClient::~HttpsClient() { curl_easy_cleanup(_curl); }

HttpReply HttpsClient::Send(const std::string& method, const std::string& path, const std::optional<std::string>& body,
                            const std::optional<std::string>& contentType) {
    // Clears the previous request's options, such as its method and body, but keeps the live
    // connection for reuse.
    curl_easy_reset(_curl);
    const std::string url = path.starts_with("http") ? path : _baseUrl + path;
    HttpReply reply;
    char error[CURL_ERROR_SIZE] = {};
    curl_slist* headers = nullptr;
    // libcurl adds its own form content type to a POST unless told otherwise.
    headers = curl_slist_append(headers, contentType ? ("Content-Type: " + *contentType).c_str() : "Content-Type:");
    if (_token) headers = curl_slist_append(headers, ("X-pimpimpim-app-token: " + *_token).c_str());
    // An empty value removes the header; with "Expect: 100-continue" libcurl could hold a larger
    // body back while waiting for the service's go-ahead.
    headers = curl_slist_append(headers, "Expect:");

    curl_easy_setopt(_curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(_curl, CURLOPT_CAINFO, _caFile.c_str());
    curl_easy_setopt(_curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(_curl, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(_curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(_curl, CURLOPT_TIMEOUT, _timeoutSeconds);
    curl_easy_setopt(_curl, CURLOPT_HTTPHEADER, headers);
    curl_easy_setopt(_curl, CURLOPT_ERRORBUFFER, error);
    curl_easy_setopt(_curl, CURLOPT_WRITEFUNCTION, &Collect);
    curl_easy_setopt(_curl, CURLOPT_WRITEDATA, &reply.body);
    curl_easy_setopt(_curl, CURLOPT_XFERINFOFUNCTION, &NoteUpload);
    Progress progress{reply, _onUploaded};
    curl_easy_setopt(_curl, CURLOPT_XFERINFODATA, &progress);
    curl_easy_setopt(_curl, CURLOPT_NOPROGRESS, 0L);
    if (!_sourceAddress.empty()) curl_easy_setopt(_curl, CURLOPT_INTERFACE, ("host!" + _sourceAddress).c_str());
    if (method == "GET") {
        curl_easy_setopt(_curl, CURLOPT_HTTPGET, 1L);
    } else {
        curl_easy_setopt(_curl, CURLOPT_CUSTOMREQUEST, method.c_str());
        // The explicit size lets a body contain zero bytes. libcurl does not copy POSTFIELDS, so
        // `body` has to live until the transfer ends.
        curl_easy_setopt(_curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body ? body->size() : 0));
        curl_easy_setopt(_curl, CURLOPT_POSTFIELDS, body ? body->data() : "");
    }
    const CURLcode result = curl_easy_perform(_curl);
    reply.finished = std::chrono::steady_clock::now();
    curl_slist_free_all(headers);
    if (result != CURLE_OK) {
        reply.transportError = error[0] ? error : curl_easy_strerror(result);
        return reply;
    }
    curl_easy_getinfo(_curl, CURLINFO_RESPONSE_CODE, &reply.status);
    char* type = nullptr;
    curl_easy_getinfo(_curl, CURLINFO_CONTENT_TYPE, &type);
    if (type) reply.contentType = type;
    return reply;
}

}  // namespace Testing
