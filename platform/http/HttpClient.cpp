#include "platform/http/HttpClient.h"

#include "platform/engine/Engine.h"
#include "platform/http/Transfer.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <mutex>
#include <new>
#include <stdexcept>
#include <string_view>

namespace Platform::Http {

namespace {

// Names are RFC 9110 tokens and values single lines: anything else would let a value
// smuggle extra headers or a second request onto the wire.
void CheckHeader(const Header& header) {
    const auto tokenChar = [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) ||
               std::string_view("!#$%&'*+-.^_`|~").find(c) != std::string_view::npos;
    };
    const bool nameOk = !header.name.empty() && std::all_of(header.name.begin(), header.name.end(), tokenChar);
    const bool valueOk = header.value.find_first_of(std::string_view("\r\n\0", 3)) == std::string::npos;
    if (!nameOk || !valueOk)
        throw std::invalid_argument("HTTP header '" + header.name + "' is not a single header line");
}

}  // namespace

struct HttpClient::Multi {
    Multi() : handle(curl_multi_init()) {
        if (handle == nullptr) throw std::bad_alloc();
    }
    Multi(const Multi&) = delete;
    Multi& operator=(const Multi&) = delete;
    ~Multi() { curl_multi_cleanup(handle); }

    CURLM* handle;
};

HttpClient::HttpClient(Engine& engine) {
    static std::once_flag global;
    std::call_once(global, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    _multi = std::make_unique<Multi>();
    _poller = engine.AddFramePoller([this] { Poll(); });
}

HttpClient::~HttpClient() {
    for (auto& transfer : _running) {
        curl_multi_remove_handle(_multi->handle, transfer->easy());
        transfer->Fail(WebRequest::ABORTED);
    }
    _running.clear();
}

HttpClient& HttpClient::Of(Engine& engine) { return engine.services().Get<HttpClient>(); }

WebRequest HttpClient::Send(Request request) {
    for (const auto& header : request.headers) CheckHeader(header);
    auto transfer = std::make_shared<Transfer>(*this, std::move(request));
    if (const CURLMcode code = curl_multi_add_handle(_multi->handle, transfer->easy()); code != CURLM_OK) {
        transfer->Fail(curl_multi_strerror(code));
        return WebRequest(transfer);
    }
    _running.push_back(transfer);
    return WebRequest(transfer);
}

void HttpClient::Detach(Transfer& transfer) {
    curl_multi_remove_handle(_multi->handle, transfer.easy());
    std::erase_if(_running, [&](const auto& t) { return t.get() == &transfer; });
}

void HttpClient::Poll() {
    if (_running.empty()) return;
    // Nobody can read these any more: stop them before spending a frame on them.
    std::erase_if(_running, [this](const std::shared_ptr<Transfer>& t) {
        if (t.use_count() > 1) return false;
        curl_multi_remove_handle(_multi->handle, t->easy());
        return true;
    });
    int stillRunning = 0;
    curl_multi_perform(_multi->handle, &stillRunning);
    int queued = 0;
    while (CURLMsg* message = curl_multi_info_read(_multi->handle, &queued)) {
        if (message->msg != CURLMSG_DONE) continue;
        Transfer* transfer = nullptr;
        curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &transfer);
        const CURLcode result = message->data.result;
        auto it = std::find_if(_running.begin(), _running.end(), [&](const auto& t) { return t.get() == transfer; });
        if (it == _running.end()) continue;
        auto keep = *it;
        Detach(*keep);
        keep->Complete(result);
    }
}

void HttpClient::WaitForActivity(std::chrono::milliseconds timeout) {
    if (_running.empty()) return;
    curl_multi_poll(_multi->handle, nullptr, 0, static_cast<int>(timeout.count()), nullptr);
}

}  // namespace Platform::Http
