/*
 * Runs an httplib server on a thread of its own and answers from a table of replies that a test
 * can change while it runs. GET and POST requests end in one handler, which records the request,
 * looks up the reply by method and path, and sends it or first waits for a release. Table, record
 * and counters sit in one shared state behind a mutex; only the switch for keeping requests is
 * atomic instead. The constructor returns once the accept loop runs, and the destructor wakes held
 * replies before it stops the server and joins the thread.
 */
#include "support/server/TestHttpServer.h"

#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <set>
#include <stdexcept>
#include <sys/socket.h>

namespace Testing {

namespace {

// Pseudo-headers the server library adds to what it received; the client never sent them.
bool AddedByServer(const std::string& name) {
    return name == "REMOTE_ADDR" || name == "REMOTE_PORT" || name == "LOCAL_ADDR" || name == "LOCAL_PORT";
}

}  // namespace

// Worker threads run Handle at the same time as the test calls the server's methods, so the plain
// fields are read and written only under `mutex`.
struct TestHttpServer::State {
    mutable std::mutex mutex;
    std::condition_variable released;
    std::map<std::pair<std::string, std::string>, Reply> replies;
    std::vector<RecordedRequest> requests;
    std::size_t received = 0;
    std::set<int> clientPorts;
    // A generation number rather than a flag: a request held at 0 goes on when this becomes 1,
    // while one that arrives at 1 waits for 2. One release thus frees just those waiting at that
    // moment.
    std::size_t releases = 0;
    std::atomic<bool> keeping = true;
    bool stopping = false;

    void Handle(const httplib::Request& request, httplib::Response& response) {
        std::optional<RecordedRequest> recorded;
        if (keeping) {
            // Copied before the lock is taken, so a large body does not hold up other requests. A
            // request already past this check when keeping is switched off is still kept.
            recorded.emplace(RecordedRequest{request.method, request.target, {}, request.body});
            for (const auto& [name, value] : request.headers)
                if (!AddedByServer(name)) recorded->headers.emplace_back(name, value);
        }

        std::unique_lock lock(mutex);
        ++received;
        clientPorts.insert(request.remote_port);
        if (recorded) requests.push_back(std::move(*recorded));
        const auto it = replies.find({request.method, request.path});
        // The lookup uses the path without its query, while the record has the whole target: a
        // reply set for "/a" also answers "/a?x=1". It is copied because the table may change
        // while this request waits or sends.
        const Reply reply = it != replies.end() ? it->second : Reply{404, "", "text/plain"};
        if (reply.held) {
            const auto generation = releases;
            // Waiting gives up the mutex, so other requests, Answer() and Release() go on
            // meanwhile. The held request still occupies its pool thread.
            released.wait(lock, [&] { return stopping || releases != generation; });
            if (stopping) return;
        }
        lock.unlock();

        response.status = reply.status;
        if (reply.chunked) {
            // The provider runs after Handle has returned, so it captures its own copy of the
            // body. A body of 10000 bytes goes out as 4096, 4096 and 1808, and the call at offset
            // 10000 ends it.
            const std::string body = reply.body;
            response.set_chunked_content_provider(reply.contentType,
                                                  [body](std::size_t offset, httplib::DataSink& sink) {
                                                      if (offset >= body.size()) {
                                                          sink.done();
                                                          return true;
                                                      }
                                                      const auto n = std::min<std::size_t>(4096, body.size() - offset);
                                                      return sink.write(body.data() + offset, n);
                                                  });
            return;
        }
        if (!reply.cutShort) {
            response.set_content(reply.body, reply.contentType);
            return;
        }
        // Rounds down: a body of 7 bytes is announced as 7 and 3 of them are sent.
        const std::string half = reply.body.substr(0, reply.body.size() / 2);
        response.set_content_provider(reply.body.size(), reply.contentType,
                                      [half](std::size_t, std::size_t, httplib::DataSink& sink) {
                                          sink.write(half.data(), half.size());
                                          return false;  // closes the connection mid-body
                                      });
    }
};

std::vector<std::string> RecordedRequest::HeaderNames() const {
    std::vector<std::string> names;
    for (const auto& header : headers) names.push_back(header.first);
    return names;
}

std::optional<std::string> RecordedRequest::Header(const std::string& name) const {
    const auto lower = [](std::string text) {
        // The unsigned parameter matters: std::tolower is undefined for the negative values a
        // plain char can hold.
        std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
        return text;
    };
    // The first match wins; further values of a repeated header are found only in `headers`. An
    // absent header gives nullopt, one sent without a value an empty string.
    for (const auto& [n, v] : headers)
        if (lower(n) == lower(name)) return v;
    return std::nullopt;
}

TestHttpServer::TestHttpServer(Scheme scheme, int threads, std::chrono::seconds keepAlive)
    : _state(std::make_shared<State>()), _scheme(scheme) {
    if (scheme == Scheme::Https) {
        _server = std::make_unique<httplib::SSLServer>(PIM_TEST_CERT_FILE, PIM_TEST_KEY_FILE);
    } else {
        _server = std::make_unique<httplib::Server>();
    }
    if (!_server->is_valid()) throw std::runtime_error("test server: certificate " PIM_TEST_CERT_FILE " unusable");
    // The library takes ownership of the pool it gets here.
    _server->new_task_queue = [threads] { return new httplib::ThreadPool(static_cast<std::size_t>(threads)); };
    _server->set_payload_max_length(256u << 20);
    // High enough that the server does not end a connection for its number of requests, which
    // would raise ConnectionCount() although the client reuses its connections.
    _server->set_keep_alive_max_count(1000000);
    _server->set_keep_alive_timeout(keepAlive.count());
    // Headers and body go out as separate writes: without this, Nagle's algorithm holds the
    // body until the client's delayed acknowledgement, some 40 ms a request.
    _server->set_tcp_nodelay(true);
    // The handlers capture this shared pointer, not the server object, so the state lives as long
    // as they do.
    auto state = _state;
    const auto handler = [state](const httplib::Request& request, httplib::Response& response) {
        state->Handle(request, response);
    };
    _server->Get(".*", handler);
    // Read through a content reader: the library's own reading refuses a form body over 8 KB.
    _server->Post(".*", [state](const httplib::Request& request, httplib::Response& response,
                                const httplib::ContentReader& content) {
        // With a content reader the request comes without its body, and it is const: the pieces
        // are gathered in a copy, which then takes the same way as a GET.
        httplib::Request whole = request;
        content([&whole](const char* data, std::size_t length) {
            whole.body.append(data, length);
            return true;
        });
        state->Handle(whole, response);
    });
    int listening = -1;
    _server->set_socket_options([&listening](int sock) {
        // A callback of one's own replaces the library's options, so those are applied first. It
        // runs during the bind below and leaves the descriptor that the second listen call needs.
        httplib::default_socket_options(sock);
        listening = sock;
    });
    _port = _server->bind_to_any_port("127.0.0.1");
    if (_port <= 0) throw std::runtime_error("test server: cannot bind to 127.0.0.1");
    // The library listens with a backlog of 5: a burst of connections overflows it and the
    // dropped ones come back only after the client's SYN retry, a second or more later.
    ::listen(listening, SOMAXCONN);
    _thread = std::thread([this] { _server->listen_after_bind(); });
    // Connections queue from bind on; stop() needs the accept loop to be running.
    while (!_server->is_running()) std::this_thread::yield();
}

TestHttpServer::~TestHttpServer() {
    {
        std::lock_guard lock(_state->mutex);
        // Set under the mutex: otherwise a handler that has just found its condition false but is
        // not yet asleep could miss the notification. A handler left waiting would keep its pool
        // thread from ending, and the join below from returning.
        _state->stopping = true;
    }
    _state->released.notify_all();
    _server->stop();
    _thread.join();
}

// The certificate the HTTPS server presents is itself the one to trust; no separate authority is
// involved.
std::string TestHttpServer::CaFile() { return PIM_TEST_CERT_FILE; }

std::string TestHttpServer::HostAndPort() const { return "127.0.0.1:" + std::to_string(_port); }

std::string TestHttpServer::Origin() const {
    return (_scheme == Scheme::Https ? "https://" : "http://") + HostAndPort();
}

void TestHttpServer::Answer(const std::string& method, const std::string& path, Reply reply) {
    std::lock_guard lock(_state->mutex);
    // Replaces an earlier reply for the same pair; a request already held keeps the one it copied.
    _state->replies[{method, path}] = std::move(reply);
}

void TestHttpServer::Release() {
    {
        std::lock_guard lock(_state->mutex);
        ++_state->releases;
    }
    _state->released.notify_all();
}

void TestHttpServer::StopKeepingRequests() { _state->keeping = false; }

std::vector<RecordedRequest> TestHttpServer::Requests() const {
    std::lock_guard lock(_state->mutex);
    return _state->requests;
}

std::size_t TestHttpServer::RequestCount() const {
    std::lock_guard lock(_state->mutex);
    return _state->received;
}

std::size_t TestHttpServer::ConnectionCount() const {
    std::lock_guard lock(_state->mutex);
    return _state->clientPorts.size();
}

}  // namespace Testing
