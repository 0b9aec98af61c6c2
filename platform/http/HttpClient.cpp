#include "platform/http/HttpClient.h"

#include "platform/engine/Engine.h"
#include "platform/http/Transfer.h"

#include <curl/curl.h>
#include <sys/epoll.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <mutex>
#include <new>
#include <optional>
#include <stdexcept>
#include <string_view>
#include <vector>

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

// libcurl's multi handle, told by libcurl which sockets to watch for what and when its
// next timeout falls; an epoll set watches the sockets, so a poll touches only those that
// are ready. Easy handles of finished transfers wait, reset, for the next ones.
struct HttpClient::Multi {
    Multi() : handle(curl_multi_init()), epoll(::epoll_create1(EPOLL_CLOEXEC)) {
        if (handle == nullptr || epoll < 0) {
            if (handle != nullptr) curl_multi_cleanup(handle);
            if (epoll >= 0) ::close(epoll);
            throw std::bad_alloc();
        }
        curl_multi_setopt(handle, CURLMOPT_SOCKETFUNCTION, &Multi::OnSocket);
        curl_multi_setopt(handle, CURLMOPT_SOCKETDATA, this);
        curl_multi_setopt(handle, CURLMOPT_TIMERFUNCTION, &Multi::OnTimer);
        curl_multi_setopt(handle, CURLMOPT_TIMERDATA, this);
    }
    Multi(const Multi&) = delete;
    Multi& operator=(const Multi&) = delete;
    ~Multi() {
        for (CURL* easy : idle) curl_easy_cleanup(easy);
        curl_multi_cleanup(handle);
        ::close(epoll);
    }

    CURL* TakeEasy() {
        if (idle.empty()) return curl_easy_init();
        CURL* easy = idle.back();
        idle.pop_back();
        return easy;
    }

    void Recycle(CURL* easy) {
        if (easy == nullptr) return;
        curl_easy_reset(easy);
        idle.push_back(easy);
    }

    // Acts on the sockets that are ready and on a timeout that is due. One look at the
    // set: a socket that stays ready (a long body going out) is acted on again next frame.
    void Act() {
        std::array<epoll_event, 256> ready{};
        int running = 0;
        const int count = ::epoll_wait(epoll, ready.data(), static_cast<int>(ready.size()), 0);
        for (int i = 0; i < count; ++i) {
            const auto& event = ready[static_cast<std::size_t>(i)];
            const int mask = ((event.events & EPOLLIN) != 0 ? CURL_CSELECT_IN : 0) |
                             ((event.events & EPOLLOUT) != 0 ? CURL_CSELECT_OUT : 0) |
                             ((event.events & (EPOLLERR | EPOLLHUP)) != 0 ? CURL_CSELECT_ERR : 0);
            curl_multi_socket_action(handle, event.data.fd, mask, &running);
        }
        if (timeout && *timeout <= std::chrono::steady_clock::now()) {
            timeout.reset();
            curl_multi_socket_action(handle, CURL_SOCKET_TIMEOUT, 0, &running);
        }
    }

    // Blocks until a socket is ready or the timeout is due, for at most `limit`.
    void Wait(std::chrono::milliseconds limit) const {
        if (timeout) {
            const auto due = std::chrono::ceil<std::chrono::milliseconds>(*timeout - std::chrono::steady_clock::now());
            limit = std::clamp(due, std::chrono::milliseconds(0), limit);
        }
        epoll_event event{};
        ::epoll_wait(epoll, &event, 1, static_cast<int>(limit.count()));
    }

    static int OnSocket(CURL*, curl_socket_t socket, int what, void* self, void* known) {
        auto& multi = *static_cast<Multi*>(self);
        if (what == CURL_POLL_REMOVE) {
            ::epoll_ctl(multi.epoll, EPOLL_CTL_DEL, socket, nullptr);  // may be closed already
            curl_multi_assign(multi.handle, socket, nullptr);
            return 0;
        }
        epoll_event event{};
        event.events = ((what & CURL_POLL_IN) != 0 ? EPOLLIN : 0u) | ((what & CURL_POLL_OUT) != 0 ? EPOLLOUT : 0u);
        event.data.fd = socket;
        // A number libcurl has not seen may still be in the set from a closed socket of old.
        if (known == nullptr) {
            if (::epoll_ctl(multi.epoll, EPOLL_CTL_ADD, socket, &event) != 0 && errno == EEXIST)
                ::epoll_ctl(multi.epoll, EPOLL_CTL_MOD, socket, &event);
            curl_multi_assign(multi.handle, socket, &multi);
        } else if (::epoll_ctl(multi.epoll, EPOLL_CTL_MOD, socket, &event) != 0 && errno == ENOENT) {
            ::epoll_ctl(multi.epoll, EPOLL_CTL_ADD, socket, &event);
        }
        return 0;
    }

    static int OnTimer(CURLM*, long milliseconds, void* self) {
        auto& multi = *static_cast<Multi*>(self);
        if (milliseconds < 0) {
            multi.timeout.reset();
        } else {
            multi.timeout = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
        }
        return 0;
    }

    CURLM* handle;
    int epoll;
    std::optional<std::chrono::steady_clock::time_point> timeout;  // libcurl's next timeout
    std::vector<CURL*> idle;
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
    auto transfer = std::make_shared<Transfer>(*this, std::move(request), _multi->TakeEasy());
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
    _multi->Recycle(transfer.ReleaseEasy());
}

void HttpClient::Poll() {
    if (_running.empty()) return;
    // Nobody can read these any more: stop them before spending a frame on them.
    std::erase_if(_running, [this](const std::shared_ptr<Transfer>& t) {
        if (t.use_count() > 1) return false;
        curl_multi_remove_handle(_multi->handle, t->easy());
        _multi->Recycle(t->ReleaseEasy());
        return true;
    });
    _multi->Act();
    int queued = 0;
    while (CURLMsg* message = curl_multi_info_read(_multi->handle, &queued)) {
        if (message->msg != CURLMSG_DONE) continue;
        Transfer* transfer = nullptr;
        curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &transfer);
        const CURLcode result = message->data.result;
        auto it = std::find_if(_running.begin(), _running.end(), [&](const auto& t) { return t.get() == transfer; });
        if (it == _running.end()) continue;
        auto keep = *it;
        curl_multi_remove_handle(_multi->handle, keep->easy());
        if (keep->RetryOnNewConnection(result) && curl_multi_add_handle(_multi->handle, keep->easy()) == CURLM_OK)
            continue;
        std::erase_if(_running, [&](const auto& t) { return t.get() == transfer; });
        keep->Complete(result);
        _multi->Recycle(keep->ReleaseEasy());
    }
}

void HttpClient::WaitForActivity(std::chrono::milliseconds timeout) {
    if (_running.empty()) return;
    _multi->Wait(timeout);
}

}  // namespace Platform::Http
