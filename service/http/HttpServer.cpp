/*
 * Drives each HTTP request through libmicrohttpd's callbacks. Answer is called first with the
 * head, then with the pieces of the body, then without bytes when the body has ended; one Exchange
 * carries the state between these calls and Completed deletes it. The head call settles admission
 * and reserves budget, the body calls decode or drop, and the last call sends the refusal or runs
 * the handler, on the event thread or on a pool while the connection is suspended. Queue trades
 * the body's reservation for the reply's. A sweeper thread looks over the connections until Stop
 * ends it.
 */
#include "service/http/HttpServer.h"

#include "service/http/ForwardedFor.h"

#include "service/http/BodyFraming.h"
#include "service/http/FormBodyDecoder.h"
#include "service/http/ForwardedFor.h"
#include "service/work/WorkerPool.h"

#include <microhttpd.h>

#include <arpa/inet.h>
#include <netinet/in.h>

#include <charconv>
#include <chrono>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <utility>

namespace Service {

namespace {

// TLS 1.2 only with AEAD suites (no CBC, no SHA-1 MACs), and TLS 1.3.
constexpr const char* TLS_PRIORITIES =
    "NORMAL:-VERS-ALL:+VERS-TLS1.3:+VERS-TLS1.2:-CIPHER-ALL:+AES-128-GCM:+AES-256-GCM:+CHACHA20-POLY1305:"
    "-MAC-ALL:+AEAD";

// A body at most this far over its limit is read and dropped before the 413, so that
// the client, still sending, sees the reply; a longer one is cut off at once.
constexpr std::size_t DRAINED_BYTES = 1024 * 1024;

// A body is judged by its rate after this long; the connections are looked over this often.
constexpr std::int64_t BODY_GRACE_SECONDS = 10;
constexpr auto SWEEP_PERIOD = std::chrono::milliseconds(250);

// The peer of the socket itself, before any proxy header is considered; "?" stays when the library
// gives no address or the family is neither IPv4 nor IPv6.
std::string AddressOf(MHD_Connection* connection) {
    const MHD_ConnectionInfo* info = MHD_get_connection_info(connection, MHD_CONNECTION_INFO_CLIENT_ADDRESS);
    char text[INET6_ADDRSTRLEN] = "?";
    if (info && info->client_addr) {
        const sockaddr* address = info->client_addr;
        if (address->sa_family == AF_INET) {
            inet_ntop(AF_INET, &reinterpret_cast<const sockaddr_in*>(address)->sin_addr, text, sizeof text);
        } else if (address->sa_family == AF_INET6) {
            inet_ntop(AF_INET6, &reinterpret_cast<const sockaddr_in6*>(address)->sin6_addr, text, sizeof text);
        }
    }
    return text;
}

// A header sent twice stays as two entries, so later checks can count it. MHD_YES asks the library
// for the next header.
MHD_Result CollectHeader(void* target, MHD_ValueKind, const char* key, const char* value) {
    static_cast<HttpRequest*>(target)->headers.emplace_back(key, value ? value : "");
    return MHD_YES;
}

}  // namespace

struct HttpServer::Exchange {
    HttpServer& server;
    HttpRequest request;
    HttpHandler::Admission admission;
    FormBodyDecoder body;
    // Counts raw bytes, dropped ones too; the decoder keeps its own count of what it decoded.
    std::size_t received = 0;
    // Held against the budget for the body, from its head until the reply.
    std::size_t budgeted = 0;
    std::optional<Reply> reply;
    // Decided while the body came: sent once the rest has been read and dropped, since a
    // client still sending would not see a reply on a connection closed under it.
    std::optional<Reply> refusal;
    // Set by Queue; pieces of the body that still come after it are swallowed.
    bool answered = false;
    // Set before the handler runs, so that a further call cannot run it twice.
    bool working = false;
};

// A reply's body, held against the budget until libmicrohttpd has sent it.
struct HeldReply {
    std::string body;
    MemoryBudget& budget;
    // A copy, since Completed deletes the exchange whose request holds the original.
    std::string address;

    // The library calls this when the last reference to the response is gone. The body must keep
    // its size until then, because that size is what goes back to the budget.
    static void Release(void* held) {
        auto* reply = static_cast<HeldReply*>(held);
        reply->budget.Give(reply->body.size(), reply->address);
        delete reply;
    }
};

struct ExchangeAccess {
    static MHD_Result Queue(MHD_Connection* connection, HttpServer::Exchange& exchange, Reply reply, bool closeAfter) {
        exchange.answered = true;
        HttpServer& server = exchange.server;
        const std::string& address = exchange.request.clientAddress;
        // The body is read and its form gone (or dropped now): what it held is free for
        // the reply.
        exchange.body = FormBodyDecoder();
        // Given back before the reply asks for its share, so a client near its limit can be
        // answered from what its own body held. The zero below keeps Completed from giving the
        // same bytes back again.
        server._budget.Give(exchange.budgeted, address);
        exchange.budgeted = 0;
        // A reply that does not fit is replaced whole, status and headers included, by a 503 with
        // no body.
        if (!server._budget.TryTake(reply.body.size(), address)) reply = Reply::Empty(503);
        auto* held = new HeldReply{std::move(reply.body), server._budget, address};
        // The library reads straight from the held string without copying it, which is why the
        // string lives on the heap until Release.
        MHD_Response* response = MHD_create_response_from_buffer_with_free_callback_cls(
            held->body.size(), held->body.data(), &HeldReply::Release, held);
        MHD_add_response_header(response, MHD_HTTP_HEADER_CONTENT_TYPE, reply.contentType.c_str());
        for (const auto& [name, value] : reply.headers) MHD_add_response_header(response, name.c_str(), value.c_str());
        // The rest of a refused body is unread: it must not be taken for a next request.
        if (closeAfter) MHD_add_response_header(response, MHD_HTTP_HEADER_CONNECTION, "close");
        const MHD_Result queued = MHD_queue_response(connection, static_cast<unsigned int>(reply.status), response);
        // Drops our own reference; a queued response keeps another until it is sent. If queueing
        // failed, this is the last one and Release runs here.
        MHD_destroy_response(response);
        server._log.Info(address + " " + exchange.request.LoggedMethod() + " " + exchange.request.LoggedPath() + " " +
                         std::to_string(reply.status));
        return queued;
    }

    // Called per connection, not per request: a kept-alive connection opens once and may carry
    // many exchanges.
    static void Notify(void* self, MHD_Connection* connection, void**, MHD_ConnectionNotificationCode code) {
        auto& table = static_cast<HttpServer*>(self)->_connections;
        if (code == MHD_CONNECTION_NOTIFY_STARTED) {
            const MHD_ConnectionInfo* info = MHD_get_connection_info(connection, MHD_CONNECTION_INFO_CONNECTION_FD);
            table.Opened(connection, info ? info->connect_fd : -1);
        } else {
            table.Closed(connection);
        }
    }

    static MHD_Result Answer(void* self, MHD_Connection* connection, const char* url, const char* method, const char*,
                             const char* upload, std::size_t* uploadSize, void** state) {
        auto& server = *static_cast<HttpServer*>(self);
        auto* exchange = static_cast<HttpServer::Exchange*>(*state);
        // The library starts each request with a null state, so null marks the call that brings
        // the head.
        if (!exchange) {
            exchange = new HttpServer::Exchange{server, {}, {}, {}, 0, 0, std::nullopt, std::nullopt, false, false};
            *state = exchange;
            server._connections.HeadArrived(connection);
            {
                // Counted before the first possible return, because Completed counts down for
                // every exchange, refused ones included.
                std::lock_guard lock(server._mutex);
                ++server._inProgress;
            }
            exchange->request.method = method;
            exchange->request.path = url;
            MHD_get_connection_values(connection, MHD_HEADER_KIND, &CollectHeader, &exchange->request);
            // Needs the headers collected above. The result is the address that the budget is
            // charged to and the log line names.
            exchange->request.clientAddress =
                ClientAddressOf(AddressOf(connection), exchange->request, server._trustedProxies);
            // A stopping server answers what comes while the requests in progress end.
            if (server._stopping) return Queue(connection, *exchange, Reply::Empty(503), true);
            if (const auto refusal = BodyFramingRefusal(exchange->request)) {
                return Queue(connection, *exchange, Reply::Empty(*refusal), true);
            }
            exchange->admission = server._handler.Admit(exchange->request);
            // Closes the connection, since a body may follow that nobody will read.
            if (exchange->admission.answer) return Queue(connection, *exchange, *exchange->admission.answer, true);
            const std::string length = exchange->request.Header(MHD_HTTP_HEADER_CONTENT_LENGTH);
            // Stays 0 when there is no length header, as with a chunked body; that one is measured
            // as it arrives.
            std::uint64_t announced = 0;
            std::from_chars(length.data(), length.data() + length.size(), announced);
            if (announced > exchange->admission.bodyLimit + DRAINED_BYTES) {
                return Queue(connection, *exchange, Reply::Empty(413), true);
            }
            // Over the limit but short enough to drain: with a limit of 65536, lengths from 65537
            // to 1114112 come here. Nothing is reserved, as the pieces are dropped undecoded.
            if (announced > exchange->admission.bodyLimit) {
                exchange->refusal = Reply::Empty(413);
                return MHD_YES;
            }
            // A body is taken only when all of it can be held: bodies that each got a part
            // of the budget would all be refused halfway. One without a length (chunked)
            // may grow to its limit.
            const HttpHandler::Admission& admission = exchange->admission;
            const bool chunked = exchange->request.HeaderCount(MHD_HTTP_HEADER_TRANSFER_ENCODING) > 0;
            // With 1000 bytes announced, a decoded limit of 600 and a reading cost of 2, decoded
            // is 600 and 600 * (1 + 2) = 1800 bytes are reserved.
            const std::size_t decoded =
                std::min(chunked ? admission.bodyLimit : static_cast<std::size_t>(announced), admission.decodedLimit);
            const std::size_t reserved = decoded * (1 + admission.readingCost);
            if (!server._budget.TryTake(reserved, exchange->request.clientAddress)) {
                // A chunked body announces 0 and so passes here; the check on received bytes cuts
                // it off once it exceeds the drained amount.
                if (announced > DRAINED_BYTES) return Queue(connection, *exchange, Reply::Empty(503), true);
                exchange->refusal = Reply::Empty(503);
                return MHD_YES;
            }
            exchange->budgeted = reserved;
            return MHD_YES;
        }
        if (exchange->answered) {
            *uploadSize = 0;
            return MHD_YES;
        }
        // Zeroing the size tells the library that the whole piece was consumed. The piece points
        // into the library's buffer and is valid for this call alone.
        if (*uploadSize > 0) {
            const std::string_view piece(upload, *uploadSize);
            *uploadSize = 0;
            // A body without a length (chunked) that goes on past the limit is cut off.
            exchange->received += piece.size();
            if (exchange->received > exchange->admission.bodyLimit + DRAINED_BYTES) {
                return Queue(connection, *exchange, Reply::Empty(413), true);
            }
            if (exchange->refusal && exchange->refusal->status == 503 && exchange->received > DRAINED_BYTES) {
                return Queue(connection, *exchange, *exchange->refusal, true);
            }
            // Asked before the refusal is looked at, so a body that is merely being dropped must
            // keep up its rate as well.
            if (!server._connections.BodyArrived(connection, piece.size())) {
                return Queue(connection, *exchange, Reply::Empty(408), true);
            }
            if (exchange->refusal) return MHD_YES;
            if (exchange->received > exchange->admission.bodyLimit) {
                exchange->refusal = Reply::Empty(413);
                return MHD_YES;
            }
            // What is decoded is never more than what came, nor than the limit, both
            // within what the budget holds.
            if (!exchange->body.Feed(piece)) exchange->refusal = Reply::Empty(400);
            // Comes after Feed on purpose of order: when a piece is both malformed and over the
            // decoded limit, 413 replaces the 400.
            if (exchange->body.decodedBytes() > exchange->admission.decodedLimit) exchange->refusal = Reply::Empty(413);
            return MHD_YES;
        }
        // The body has been read to its end here, so the connection can stay open for a next
        // request.
        if (exchange->refusal) return Queue(connection, *exchange, *exchange->refusal, false);
        // Reached when a pool's work is done and the connection resumed. It must come before the
        // check of working, which stays true, or the reply would never be sent.
        if (exchange->reply) return Queue(connection, *exchange, std::move(*exchange->reply), false);
        if (exchange->working) return MHD_YES;
        exchange->working = true;
        server._connections.Working(connection);
        const auto work = [exchange] {
            auto& handler = exchange->server._handler;
            exchange->reply = handler.Respond(exchange->request, exchange->body.Finish());
        };
        // Without a pool the handler runs on the event thread and holds up the other connections
        // of that thread until it returns.
        if (!exchange->admission.pool) {
            work();
            return Queue(connection, *exchange, std::move(*exchange->reply), false);
        }
        // Suspended before the work is submitted: a quick worker could otherwise resume first, and
        // the suspension after it would never be lifted.
        MHD_suspend_connection(connection);
        exchange->admission.pool->Submit([work, connection] {
            work();
            // Comes after the reply is stored, since the event thread may read it as soon as the
            // connection resumes.
            MHD_resume_connection(connection);
        });
        return MHD_YES;
    }

    // Runs however the request ended, also when the client went away before a reply. What is still
    // budgeted then goes back here; after Queue it is 0.
    static void Completed(void*, MHD_Connection* connection, void** state, MHD_RequestTerminationCode) {
        auto* exchange = static_cast<HttpServer::Exchange*>(*state);
        if (!exchange) return;
        HttpServer& server = exchange->server;
        server._connections.Answered(connection);
        server._budget.Give(exchange->budgeted, exchange->request.clientAddress);
        delete exchange;
        *state = nullptr;
        // Counted down after the exchange is deleted, so a count of 0 tells Stop that none is
        // left.
        std::lock_guard lock(server._mutex);
        if (--server._inProgress == 0) server._idle.notify_all();
    }
};

HttpServer::HttpServer(ListenSocket& socket, const std::optional<TlsMaterial>& tls, const ConnectionLimits& limits,
                       HttpHandler& handler, MemoryBudget& budget, ServiceLog& log, const ServiceClock& clock,
                       std::vector<std::string> trustedProxies)
    : _connections({limits.total, limits.headSeconds, limits.minBodyBytesPerSecond, BODY_GRACE_SECONDS}, clock),
      _handler(handler),
      _trustedProxies(std::move(trustedProxies)),
      _budget(budget),
      _log(log) {
    unsigned int flags = MHD_USE_INTERNAL_POLLING_THREAD | MHD_USE_EPOLL | MHD_ALLOW_SUSPEND_RESUME;
    if (tls) flags |= MHD_USE_TLS;
    std::vector<MHD_OptionItem> options = {
        {MHD_OPTION_LISTEN_SOCKET, socket.fd(), nullptr},
        {MHD_OPTION_CONNECTION_LIMIT, limits.total, nullptr},
        {MHD_OPTION_PER_IP_CONNECTION_LIMIT, limits.perAddress, nullptr},
        {MHD_OPTION_CONNECTION_TIMEOUT, limits.idleSeconds, nullptr},
        {MHD_OPTION_THREAD_POOL_SIZE, limits.eventThreads, nullptr},
        {MHD_OPTION_NOTIFY_COMPLETED, reinterpret_cast<intptr_t>(&ExchangeAccess::Completed), nullptr},
        {MHD_OPTION_NOTIFY_CONNECTION, reinterpret_cast<intptr_t>(&ExchangeAccess::Notify), this},
        {MHD_OPTION_SIGPIPE_HANDLED_BY_APP, 1, nullptr},
    };
    if (tls) {
        options.push_back({MHD_OPTION_HTTPS_MEM_CERT, 0, const_cast<char*>(tls->certificateChainPem.c_str())});
        options.push_back({MHD_OPTION_HTTPS_MEM_KEY, 0, const_cast<char*>(tls->privateKeyPem.c_str())});
        options.push_back({MHD_OPTION_HTTPS_PRIORITIES, 0, const_cast<char*>(TLS_PRIORITIES)});
    }
    options.push_back({MHD_OPTION_END, 0, nullptr});
    // The port is 0 because the listening socket is passed as an option. Callbacks may come before
    // this returns; the members they use are initialised by then.
    _daemon = MHD_start_daemon(flags, 0, nullptr, nullptr, &ExchangeAccess::Answer, this, MHD_OPTION_ARRAY,
                               options.data(), MHD_OPTION_END);
    if (!_daemon) throw std::runtime_error("cannot start the HTTP server (certificate, key or limits unusable)");
    // Given up after a successful start; on the throw above, the ListenSocket still holds its
    // descriptor.
    socket.Release();
    _sweeper = std::thread([this] { SweepUntilStopped(); });
}

void HttpServer::SweepUntilStopped() {
    std::unique_lock lock(_mutex);
    while (!_stopping) {
        // The mutex is free during a sweep, so heads and completions on the event threads need not
        // wait for it.
        lock.unlock();
        _connections.Sweep();
        lock.lock();
        _stopSweeping.wait_for(lock, SWEEP_PERIOD, [this] { return _stopping.load(); });
    }
}

HttpServer::~HttpServer() { Stop(); }

void HttpServer::Stop() {
    // A second call, such as the destructor's after an explicit Stop, finds no daemon and does
    // nothing.
    if (!_daemon) return;
    {
        // The flag is atomic, yet set under the mutex: otherwise the sweeper could test it, miss
        // the notification and sleep out its period.
        std::lock_guard lock(_mutex);
        _stopping = true;
    }
    _stopSweeping.notify_all();
    _sweeper.join();
    {
        std::unique_lock lock(_mutex);
        _idle.wait_for(lock, std::chrono::seconds(10), [this] { return _inProgress == 0; });
    }
    // Called with the mutex released, because ending the remaining connections can run Completed,
    // which locks it.
    MHD_stop_daemon(_daemon);
    _daemon = nullptr;
}

}  // namespace Service
