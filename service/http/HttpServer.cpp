#include "service/http/HttpServer.h"

#include "service/http/FormBodyDecoder.h"
#include "service/work/WorkerPool.h"

#include <microhttpd.h>

#include <arpa/inet.h>
#include <netinet/in.h>

#include <charconv>
#include <chrono>
#include <cstdint>
#include <memory>
#include <stdexcept>

namespace Service {

namespace {

// TLS 1.2 only with AEAD suites (no CBC, no SHA-1 MACs), and TLS 1.3.
constexpr const char* TLS_PRIORITIES =
    "NORMAL:-VERS-ALL:+VERS-TLS1.3:+VERS-TLS1.2:-CIPHER-ALL:+AES-128-GCM:+AES-256-GCM:+CHACHA20-POLY1305:"
    "-MAC-ALL:+AEAD";

// A body at most this far over its limit is read and dropped before the 413, so that
// the client, still sending, sees the reply; a longer one is cut off at once.
constexpr std::size_t DRAINED_BYTES = 1024 * 1024;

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
    std::size_t received = 0;
    std::size_t budgeted = 0;
    std::optional<Reply> reply;
    // Decided while the body came: sent once the rest has been read and dropped, since a
    // client still sending would not see a reply on a connection closed under it.
    std::optional<Reply> refusal;
    bool answered = false;
    bool working = false;
};

struct ExchangeAccess {
    static MHD_Result Queue(MHD_Connection* connection, HttpServer::Exchange& exchange, const Reply& reply,
                            bool closeAfter) {
        exchange.answered = true;
        MHD_Response* response = MHD_create_response_from_buffer(
            reply.body.size(), const_cast<char*>(reply.body.data()), MHD_RESPMEM_MUST_COPY);
        MHD_add_response_header(response, MHD_HTTP_HEADER_CONTENT_TYPE, reply.contentType.c_str());
        for (const auto& [name, value] : reply.headers) MHD_add_response_header(response, name.c_str(), value.c_str());
        // The rest of a refused body is unread: it must not be taken for a next request.
        if (closeAfter) MHD_add_response_header(response, MHD_HTTP_HEADER_CONNECTION, "close");
        const MHD_Result queued = MHD_queue_response(connection, static_cast<unsigned int>(reply.status), response);
        MHD_destroy_response(response);
        exchange.server._log.Info(exchange.request.clientAddress + " " + exchange.request.method + " " +
                                  exchange.request.LoggedPath() + " " + std::to_string(reply.status));
        return queued;
    }

    static MHD_Result Answer(void* self, MHD_Connection* connection, const char* url, const char* method, const char*,
                             const char* upload, std::size_t* uploadSize, void** state) {
        auto& server = *static_cast<HttpServer*>(self);
        auto* exchange = static_cast<HttpServer::Exchange*>(*state);
        if (!exchange) {
            exchange = new HttpServer::Exchange{server, {}, {}, {}, 0, 0, std::nullopt, std::nullopt, false, false};
            *state = exchange;
            {
                std::lock_guard lock(server._mutex);
                ++server._inProgress;
            }
            exchange->request.method = method;
            exchange->request.path = url;
            exchange->request.clientAddress = AddressOf(connection);
            MHD_get_connection_values(connection, MHD_HEADER_KIND, &CollectHeader, &exchange->request);
            // A stopping server answers what comes while the requests in progress end.
            if (server._stopping) return Queue(connection, *exchange, Reply::Empty(503), true);
            exchange->admission = server._handler.Admit(exchange->request);
            if (exchange->admission.answer) return Queue(connection, *exchange, *exchange->admission.answer, true);
            const std::string length = exchange->request.Header(MHD_HTTP_HEADER_CONTENT_LENGTH);
            std::uint64_t announced = 0;
            std::from_chars(length.data(), length.data() + length.size(), announced);
            if (announced > exchange->admission.bodyLimit + DRAINED_BYTES) {
                return Queue(connection, *exchange, Reply::Empty(413), true);
            }
            if (announced > exchange->admission.bodyLimit) exchange->refusal = Reply::Empty(413);
            return MHD_YES;
        }
        if (exchange->answered) {
            *uploadSize = 0;
            return MHD_YES;
        }
        if (*uploadSize > 0) {
            const std::string_view piece(upload, *uploadSize);
            *uploadSize = 0;
            // A body without a length (chunked) that goes on past the limit is cut off.
            exchange->received += piece.size();
            if (exchange->received > exchange->admission.bodyLimit + DRAINED_BYTES) {
                return Queue(connection, *exchange, Reply::Empty(413), true);
            }
            if (exchange->refusal) return MHD_YES;
            if (exchange->received > exchange->admission.bodyLimit) {
                exchange->refusal = Reply::Empty(413);
                return MHD_YES;
            }
            const std::size_t before = exchange->body.decodedBytes();
            const bool form = exchange->body.Feed(piece);
            const std::size_t grown = exchange->body.decodedBytes() - before;
            if (!server._budget.TryTake(grown)) {
                exchange->refusal = Reply::Empty(503);
            } else {
                exchange->budgeted += grown;
                if (!form) exchange->refusal = Reply::Empty(400);
            }
            return MHD_YES;
        }
        if (exchange->refusal) return Queue(connection, *exchange, *exchange->refusal, false);
        if (exchange->reply) return Queue(connection, *exchange, *exchange->reply, false);
        if (exchange->working) return MHD_YES;
        exchange->working = true;
        const auto work = [exchange] {
            auto& handler = exchange->server._handler;
            exchange->reply = handler.Respond(exchange->request, exchange->body.Finish());
        };
        if (!exchange->admission.pool) {
            work();
            return Queue(connection, *exchange, *exchange->reply, false);
        }
        MHD_suspend_connection(connection);
        exchange->admission.pool->Submit([work, connection] {
            work();
            MHD_resume_connection(connection);
        });
        return MHD_YES;
    }

    static void Completed(void*, MHD_Connection*, void** state, MHD_RequestTerminationCode) {
        auto* exchange = static_cast<HttpServer::Exchange*>(*state);
        if (!exchange) return;
        HttpServer& server = exchange->server;
        server._budget.Give(exchange->budgeted);
        delete exchange;
        *state = nullptr;
        std::lock_guard lock(server._mutex);
        if (--server._inProgress == 0) server._idle.notify_all();
    }
};

HttpServer::HttpServer(ListenSocket& socket, const std::optional<TlsMaterial>& tls, const ConnectionLimits& limits,
                       HttpHandler& handler, MemoryBudget& budget, ServiceLog& log)
    : _handler(handler), _budget(budget), _log(log) {
    unsigned int flags = MHD_USE_INTERNAL_POLLING_THREAD | MHD_USE_EPOLL | MHD_ALLOW_SUSPEND_RESUME;
    if (tls) flags |= MHD_USE_TLS;
    std::vector<MHD_OptionItem> options = {
        {MHD_OPTION_LISTEN_SOCKET, socket.fd(), nullptr},
        {MHD_OPTION_CONNECTION_LIMIT, limits.total, nullptr},
        {MHD_OPTION_PER_IP_CONNECTION_LIMIT, limits.perAddress, nullptr},
        {MHD_OPTION_CONNECTION_TIMEOUT, limits.idleSeconds, nullptr},
        {MHD_OPTION_THREAD_POOL_SIZE, limits.eventThreads, nullptr},
        {MHD_OPTION_NOTIFY_COMPLETED, reinterpret_cast<intptr_t>(&ExchangeAccess::Completed), nullptr},
        {MHD_OPTION_SIGPIPE_HANDLED_BY_APP, 1, nullptr},
    };
    if (tls) {
        options.push_back({MHD_OPTION_HTTPS_MEM_CERT, 0, const_cast<char*>(tls->certificateChainPem.c_str())});
        options.push_back({MHD_OPTION_HTTPS_MEM_KEY, 0, const_cast<char*>(tls->privateKeyPem.c_str())});
        options.push_back({MHD_OPTION_HTTPS_PRIORITIES, 0, const_cast<char*>(TLS_PRIORITIES)});
    }
    options.push_back({MHD_OPTION_END, 0, nullptr});
    _daemon = MHD_start_daemon(flags, 0, nullptr, nullptr, &ExchangeAccess::Answer, this, MHD_OPTION_ARRAY,
                               options.data(), MHD_OPTION_END);
    if (!_daemon) throw std::runtime_error("cannot start the HTTP server (certificate, key or limits unusable)");
    socket.Release();
}

HttpServer::~HttpServer() { Stop(); }

void HttpServer::Stop() {
    if (!_daemon) return;
    _stopping = true;
    {
        std::unique_lock lock(_mutex);
        _idle.wait_for(lock, std::chrono::seconds(10), [this] { return _inProgress == 0; });
    }
    MHD_stop_daemon(_daemon);
    _daemon = nullptr;
}

}  // namespace Service
