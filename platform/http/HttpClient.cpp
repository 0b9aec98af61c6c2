#include "platform/http/HttpClient.h"

#include "platform/engine/Engine.h"
#include "platform/http/BackgroundWork.h"
#include "platform/http/HeaderLines.h"
#include "platform/http/SocketWatch.h"
#include "platform/http/Transfer.h"

#include <curl/curl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <mutex>
#include <new>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Platform::Http {

// libcurl's multi handle, told by libcurl which sockets to watch for what and when its
// next timeout falls; an epoll set watches the sockets, so a poll touches only those that
// are ready. Easy handles of finished transfers wait, reset, for the next ones.
struct HttpClient::Multi {
    Multi() : handle(curl_multi_init()) {
        if (handle == nullptr) throw std::bad_alloc();
        curl_multi_setopt(handle, CURLMOPT_SOCKETFUNCTION, &Multi::OnSocket);
        curl_multi_setopt(handle, CURLMOPT_SOCKETDATA, this);
        curl_multi_setopt(handle, CURLMOPT_TIMERFUNCTION, &Multi::OnTimer);
        curl_multi_setopt(handle, CURLMOPT_TIMERDATA, this);
        // libcurl's default keeps four connections per handle in the multi handle at the
        // moment an answer comes in: after a frame's burst of answers, before the next
        // requests are added, that is few, and it closed connections the next frame wanted
        // again, each then reopened with a TLS handshake.
        curl_multi_setopt(handle, CURLMOPT_MAXCONNECTS, MAX_CACHED_CONNECTIONS);
    }
    Multi(const Multi&) = delete;
    Multi& operator=(const Multi&) = delete;
    ~Multi() {
        for (const Idle& handle : idle) curl_easy_cleanup(handle.easy);
        curl_multi_cleanup(handle);  // closes the cached connections, through OnClose
    }

    // A handle for the next transfer and whether it still carries the options of the
    // requests of `request`'s method and CA file; its connections' sockets are told to
    // `sockets` when made and before they close (libcurl binds both to the connection).
    std::pair<CURL*, bool> TakeEasy(const Request& request) {
        if (idle.empty()) {
            CURL* easy = curl_easy_init();
            if (easy != nullptr) WatchSockets(easy);
            return {easy, false};
        }
        Idle last = std::move(idle.back());
        idle.pop_back();
        if (last.configured && last.method == request.method && last.caFile == request.caFile) return {last.easy, true};
        if (last.configured) {
            curl_easy_reset(last.easy);
            WatchSockets(last.easy);
        }
        return {last.easy, false};
    }

    void WatchSockets(CURL* easy) {
        curl_easy_setopt(easy, CURLOPT_SOCKOPTFUNCTION, &Multi::OnOpened);
        curl_easy_setopt(easy, CURLOPT_SOCKOPTDATA, this);
        curl_easy_setopt(easy, CURLOPT_CLOSESOCKETFUNCTION, &Multi::OnClose);
        curl_easy_setopt(easy, CURLOPT_CLOSESOCKETDATA, this);
    }

    // The built lines of `headers`; a set sent before is built once, while it stays among
    // the last few distinct ones.
    std::shared_ptr<const HeaderLines> LinesOf(std::vector<Header>& headers) {
        for (const auto& lines : headerSets)
            if (lines->headers() == headers) return lines;
        auto lines = std::make_shared<const HeaderLines>(std::move(headers));
        if (headerSets.size() < HEADER_SETS_KEPT) {
            headerSets.push_back(lines);
        } else {
            headerSets[nextReplaced] = lines;
            nextReplaced = (nextReplaced + 1) % HEADER_SETS_KEPT;
        }
        return lines;
    }

    // Keeps the handle of a transfer that is off the wire for the next one. libcurl 7.88
    // keeps its retry count across transfers, and only curl_easy_reset clears it; it
    // counts up only on a retry, which closes the dead connection. So a handle goes on
    // as it is only after a clean transfer of its own: answered, not retried by us, and no
    // connection closed meanwhile; any other is reset.
    void Recycle(Transfer& transfer, bool answered) {
        CURL* easy = transfer.ReleaseEasy();
        if (easy == nullptr) return;
        if (answered && !transfer.retried() && transfer.closesAtStart() == closes) {
            idle.push_back({easy, true, transfer.method(), transfer.TakeCaFile()});
            return;
        }
        curl_easy_reset(easy);
        WatchSockets(easy);
        idle.push_back({easy, false, Method::Get, {}});
    }

    // Acts on the sockets that are ready. One look at the set: a socket that stays ready
    // (a long body going out) is acted on again next frame.
    void ActOnReady() {
        int running = 0;
        for (const epoll_event& event : sockets.Ready()) {
            const int mask = ((event.events & EPOLLIN) != 0 ? CURL_CSELECT_IN : 0) |
                             ((event.events & EPOLLOUT) != 0 ? CURL_CSELECT_OUT : 0) |
                             ((event.events & (EPOLLERR | EPOLLHUP)) != 0 ? CURL_CSELECT_ERR : 0);
            curl_multi_socket_action(handle, event.data.fd, mask, &running);
        }
    }

    // Acts on libcurl's timeout if it is due; a request just added is due at once.
    void ActOnTimeout() {
        if (!timeout || *timeout > std::chrono::steady_clock::now()) return;
        timeout.reset();
        int running = 0;
        curl_multi_socket_action(handle, CURL_SOCKET_TIMEOUT, 0, &running);
    }

    // Blocks until a socket is ready or the timeout is due, for at most `limit` (none
    // when it is gone by: epoll would wait for ever). A due timeout returns at once,
    // without a look at the set: the poll looks at it.
    void Wait(std::chrono::milliseconds limit) const {
        limit = std::max(limit, std::chrono::milliseconds(0));
        if (timeout) {
            const auto due = std::chrono::ceil<std::chrono::milliseconds>(*timeout - std::chrono::steady_clock::now());
            limit = std::min(limit, std::max(due, std::chrono::milliseconds(0)));
        }
        if (limit.count() > 0) sockets.Wait(static_cast<int>(limit.count()));
    }

    static int OnSocket(CURL*, curl_socket_t socket, int what, void* self, void*) {
        auto& multi = *static_cast<Multi*>(self);
        if (what == CURL_POLL_REMOVE) {
            multi.sockets.Unwatch(socket);
        } else {
            multi.sockets.Watch(socket, ((what & CURL_POLL_IN) != 0 ? EPOLLIN : 0u) |
                                            ((what & CURL_POLL_OUT) != 0 ? EPOLLOUT : 0u));
        }
        return 0;
    }

    static int OnOpened(void* self, curl_socket_t socket, curlsocktype purpose) {
        if (purpose == CURLSOCKTYPE_IPCXN) static_cast<Multi*>(self)->sockets.Opened(socket);
        return CURL_SOCKOPT_OK;
    }

    static int OnClose(void* self, curl_socket_t socket) {
        auto& multi = *static_cast<Multi*>(self);
        ++multi.closes;
        multi.sockets.Closing(socket);
        return ::close(socket);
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

    SocketWatch sockets;  // made before the handle, gone after it
    CURLM* handle;
    std::optional<std::chrono::steady_clock::time_point> timeout;  // libcurl's next timeout
    struct Idle {
        CURL* easy;
        bool configured;  // carries the options of `method` and `caFile`, see Recycle
        Method method;
        std::string caFile;
    };
    std::vector<Idle> idle;
    std::uint64_t closes = 0;  // connections closed so far
    static constexpr std::size_t HEADER_SETS_KEPT = 8;
    static constexpr long MAX_CACHED_CONNECTIONS = 64;
    std::vector<std::shared_ptr<const HeaderLines>> headerSets;
    std::size_t nextReplaced = 0;  // the oldest once all are taken
};

HttpClient::HttpClient(Engine& engine) : _log(engine.log()) {
    static std::once_flag global;
    std::call_once(global, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    _multi = std::make_unique<Multi>();
    _background = std::make_unique<BackgroundWork>();
    _multi->sockets.WakeOn(_background->endings());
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
    auto lines = _multi->LinesOf(request.headers);
    const auto [easy, configured] = _multi->TakeEasy(request);
    auto transfer = std::make_shared<Transfer>(*this, std::move(request), std::move(lines), easy, configured);
    _running.push_back(transfer);
    _waiting.push_back(transfer.get());
    return WebRequest(transfer);
}

void HttpClient::AddWaiting() {
    for (Transfer* transfer : _waiting) {
        transfer->SetClosesAtStart(_multi->closes);
        // An empty URL goes nowhere: no connection is tried, no error of libcurl's shows.
        std::string refused;
        if (transfer->url().empty()) {
            refused = WebRequest::NO_URL;
        } else if (const CURLMcode code = curl_multi_add_handle(_multi->handle, transfer->easy()); code != CURLM_OK) {
            refused = curl_multi_strerror(code);
        }
        if (refused.empty()) continue;
        auto it = std::find_if(_running.begin(), _running.end(), [&](const auto& t) { return t.get() == transfer; });
        auto keep = std::move(*it);
        *it = std::move(_running.back());
        _running.pop_back();
        keep->Fail(std::move(refused));
        _multi->Recycle(*keep, false);
    }
    _waiting.clear();
}

void HttpClient::Detach(Transfer& transfer) {
    std::erase(_waiting, &transfer);
    curl_multi_remove_handle(_multi->handle, transfer.easy());  // a waiting one is not in it: no-op
    std::erase_if(_running, [&](const auto& t) { return t.get() == &transfer; });
    _multi->Recycle(transfer, false);
}

void HttpClient::Offload(std::function<void()> work, std::function<void()> then) {
    _background->Start(std::move(work), std::move(then));
}

void HttpClient::Poll() {
    if (!_running.empty()) PollTransfers();
    if (_background->busy()) _background->RunFinished();
}

void HttpClient::PollTransfers() {
    // Nobody can read these any more: stop them before spending a frame on them.
    std::erase_if(_running, [this](const std::shared_ptr<Transfer>& t) {
        if (t.use_count() > 1) return false;
        std::erase(_waiting, t.get());
        curl_multi_remove_handle(_multi->handle, t->easy());
        _multi->Recycle(*t, false);
        return true;
    });
    // The answers that came in first, then the requests sent since the last frame go on
    // the wire: the server works on these while the answers they follow are read next
    // frame, as a plain multi loop's turn reads, then sends. Sent first, a frame's look
    // at the set would catch their own answers, and the client and the server take turns.
    _multi->ActOnReady();
    AddWaiting();
    _multi->ActOnTimeout();
    int queued = 0;
    while (CURLMsg* message = curl_multi_info_read(_multi->handle, &queued)) {
        if (message->msg != CURLMSG_DONE) continue;
        Transfer* transfer = nullptr;
        curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &transfer);
        const CURLcode result = message->data.result;
        auto it = std::find_if(_running.begin(), _running.end(), [&](const auto& t) { return t.get() == transfer; });
        if (it == _running.end()) continue;
        curl_multi_remove_handle(_multi->handle, transfer->easy());
        if (transfer->RetryOnNewConnection(result) &&
            curl_multi_add_handle(_multi->handle, transfer->easy()) == CURLM_OK)
            continue;
        auto keep = std::move(*it);  // the order of the running ones does not matter
        *it = std::move(_running.back());
        _running.pop_back();
        keep->Complete(result);
        if (result == CURLE_PEER_FAILED_VERIFICATION || result == CURLE_SSL_CACERT_BADFILE) WarnOfCertificate(*keep);
        _multi->Recycle(*keep, result == CURLE_OK);
    }
}

void HttpClient::WarnOfCertificate(const Transfer& transfer) {
    // The scheme and authority alone: "https://host:port".
    const std::string& url = transfer.url();
    const auto authority = url.find("://");
    const std::string server = url.substr(0, authority == std::string::npos ? 0 : url.find('/', authority + 3));
    const std::string trusted = transfer.caFile().empty() ? "the system's trust store" : transfer.caFile();
    const std::string key = server + "\n" + trusted;
    if (std::find(_certificateWarnings.begin(), _certificateWarnings.end(), key) != _certificateWarnings.end()) return;
    _certificateWarnings.push_back(key);
    _log.Warning("TLS check of " + server + " failed: " + transfer.error() + " (trusting " + trusted + ")");
}

void HttpClient::WaitForActivity(std::chrono::milliseconds timeout) {
    if (!_waiting.empty()) return;
    // The set holds the worker's endings too. Without a transfer, libcurl's timeouts and
    // idle connections are nobody's news, and nothing would act on them.
    if (!_running.empty()) {
        _multi->Wait(timeout);
    } else if (_background->busy()) {
        _background->WaitForEnding(timeout);
    }
}

}  // namespace Platform::Http
