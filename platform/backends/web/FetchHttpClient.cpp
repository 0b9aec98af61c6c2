// The web build's HTTP client: the browser's fetch, with its TLS and certificate checks
// (nothing here can turn them off; `caFile` has no meaning in a tab). Requests go out at
// the next frame's poll, and an answer that came between frames is handed over at the
// poll after it, as on the desktop. Offloaded work runs at the next poll: a tab has one
// thread.
#include "platform/backends/web/FetchTransfer.h"
#include "platform/engine/Engine.h"
#include "platform/http/BackgroundWork.h"
#include "platform/http/HttpClient.h"
#include "platform/json/Json.h"
#include "platform/log/Log.h"

#include <emscripten.h>

#include <algorithm>
#include <deque>
#include <map>

namespace Platform::Http {

namespace {

// clang-format off
EM_JS(void, pim_fetch_start, (int id, int post, const char* url, const char* headers, const char* body,
                              int bodyLength, double maxBodyBytes), {
    PimWeb.fetchStart(id, post !== 0, UTF8ToString(url), JSON.parse(UTF8ToString(headers)),
                      HEAPU8.slice(body, body + bodyLength), maxBodyBytes);
});
EM_JS(void, pim_fetch_abort, (int id), { PimWeb.fetchAbort(id); });
// clang-format on

struct Answer {
    long status = 0;
    std::string reason;
    std::string body;
    std::string error;  // a failed transport
};

}  // namespace

struct HttpClient::Multi {
    std::map<int, Answer> answers;  // came since the last poll, by transfer id
    std::deque<std::pair<std::function<void()>, std::function<void()>>> offloaded;
    int nextId = 1;
};

namespace {
std::map<int, Answer>* answers = nullptr;  // the newest client's
// What the page says of a body that went over the request's cap.
constexpr std::string_view TOO_LARGE = "too large";
}  // namespace

HttpClient::HttpClient(Engine& engine) : _multi(std::make_unique<Multi>()), _log(engine.log()) {
    _poller = engine.AddFramePoller([this] { Poll(); });
    answers = &_multi->answers;
}

HttpClient::~HttpClient() {
    for (auto& transfer : _running) {
        pim_fetch_abort(transfer->id());
        transfer->Fail(WebRequest::ABORTED);
    }
    if (answers == &_multi->answers) answers = nullptr;
}

HttpClient& HttpClient::Of(Engine& engine) { return engine.services().Get<HttpClient>(); }

WebRequest HttpClient::Send(Request request) {
    auto transfer = std::make_shared<Transfer>(*this, std::move(request), _multi->nextId++);
    _running.push_back(transfer);
    _waiting.push_back(transfer.get());
    return WebRequest(transfer);
}

void HttpClient::AddWaiting() {
    for (Transfer* transfer : _waiting) {
        const Request& request = transfer->request();
        if (!request.url.empty()) {
            std::map<std::string, std::string> headers;
            for (const Header& header : request.headers) headers[header.name] = header.value;
            pim_fetch_start(transfer->id(), request.method == Method::Post ? 1 : 0, request.url.c_str(),
                            Json::Write(headers).c_str(), request.body.data(), static_cast<int>(request.body.size()),
                            static_cast<double>(request.maxBodyBytes));
            continue;
        }
        auto it = std::find_if(_running.begin(), _running.end(), [&](const auto& t) { return t.get() == transfer; });
        auto keep = std::move(*it);
        _running.erase(it);
        keep->Fail(WebRequest::NO_URL);
    }
    _waiting.clear();
}

void HttpClient::Detach(Transfer& transfer) {
    if (std::find(_waiting.begin(), _waiting.end(), &transfer) == _waiting.end()) pim_fetch_abort(transfer.id());
    std::erase(_waiting, &transfer);
    _multi->answers.erase(transfer.id());
    std::erase_if(_running, [&](const auto& t) { return t.get() == &transfer; });
}

void HttpClient::Offload(std::function<void()> work, std::function<void()> then) {
    _multi->offloaded.emplace_back(std::move(work), std::move(then));
}

void HttpClient::Poll() {
    if (!_running.empty()) PollTransfers();
    // Only what was offloaded before this poll: a `then` that offloads again waits a frame.
    for (auto n = _multi->offloaded.size(); n > 0; --n) {
        auto [work, then] = std::move(_multi->offloaded.front());
        _multi->offloaded.pop_front();
        work();
        then();
    }
}

void HttpClient::PollTransfers() {
    // Nobody can read these any more: stop them before spending a frame on them.
    std::erase_if(_running, [this](const std::shared_ptr<Transfer>& t) {
        if (t.use_count() > 1) return false;
        if (std::find(_waiting.begin(), _waiting.end(), t.get()) == _waiting.end()) pim_fetch_abort(t->id());
        std::erase(_waiting, t.get());
        _multi->answers.erase(t->id());
        return true;
    });
    auto came = std::exchange(_multi->answers, {});
    for (auto& [key, answer] : came) {
        const int id = key;
        auto it = std::find_if(_running.begin(), _running.end(), [id](const auto& t) { return t->id() == id; });
        if (it == _running.end()) continue;
        auto keep = std::move(*it);
        _running.erase(it);
        if (!answer.error.empty())
            keep->Fail(std::move(answer.error));
        else
            keep->Complete(answer.status, answer.reason, std::move(answer.body));
    }
    AddWaiting();
}

void HttpClient::WaitForActivity(std::chrono::milliseconds /*timeout*/) {}

}  // namespace Platform::Http

extern "C" {
// The page's answer to a request: `error` empty for an answer with `status`.
EMSCRIPTEN_KEEPALIVE void pim_fetch_done(int id, int status, const char* reason, const char* body, int bodyLength,
                                         const char* error) {
    if (Platform::Http::answers == nullptr) return;
    Platform::Http::Answer answer{status, reason, std::string(body, static_cast<std::size_t>(bodyLength)), error};
    if (answer.error == Platform::Http::TOO_LARGE) answer.error = Platform::Http::WebRequest::BODY_TOO_LARGE;
    Platform::Http::answers->insert_or_assign(id, std::move(answer));
}
}
