#include "service/WebService.h"

#include "platform/storage/AtomicFileWriter.h"
#include "platform/storage/FileReader.h"
#include "service/ApiEndpoints.h"
#include "service/db/Schema.h"
#include "service/http/RequestRouter.h"
#include "service/seed/SeedLoader.h"

#include <httplib.h>

#include <csignal>
#include <stdexcept>
#include <thread>

namespace Service {

namespace {

constexpr std::size_t MIB = 1024 * 1024;
constexpr time_t READ_TIMEOUT_SECONDS = 30;
constexpr std::size_t KEEP_ALIVE_REQUESTS = 1000;
// An idle kept-alive connection holds its thread, and a stop waits for it, this long.
constexpr time_t KEEP_ALIVE_SECONDS = 2;

// How a URL names the host: IPv6 in brackets; a listener on every address is reached
// through loopback here.
std::string UrlHost(const std::string& host) {
    if (host == "0.0.0.0" || host == "::" || host.empty()) return "127.0.0.1";
    return host.find(':') != std::string::npos ? "[" + host + "]" : host;
}

std::unique_ptr<httplib::SSLServer> MakeHttpsServer(const TlsFiles& tls) {
    auto server = std::make_unique<httplib::SSLServer>([&tls](SSL_CTX& context) {
        return SSL_CTX_set_min_proto_version(&context, TLS1_2_VERSION) == 1 &&
               SSL_CTX_use_certificate_chain_file(&context, tls.certificate.c_str()) == 1 &&
               SSL_CTX_use_PrivateKey_file(&context, tls.privateKey.c_str(), SSL_FILETYPE_PEM) == 1 &&
               SSL_CTX_check_private_key(&context) == 1;
    });
    if (!server->is_valid()) {
        throw std::runtime_error("cannot use the certificate " + tls.certificate.string() + " with the key " +
                                 tls.privateKey.string());
    }
    return server;
}

int Bind(httplib::Server& server, const std::string& host, int port, const char* what) {
    // The library's default also sets SO_REUSEPORT, which would let a second service
    // share the port and take half of the requests instead of failing to start.
    server.set_socket_options([](socket_t sock) {
        const int yes = 1;
        setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    });
    const int bound = port == 0 ? server.bind_to_any_port(host) : (server.bind_to_port(host, port) ? port : -1);
    if (bound <= 0) {
        throw std::runtime_error(std::string("cannot listen for ") + what + " on " + host + ":" + std::to_string(port) +
                                 " (is the port in use?)");
    }
    return bound;
}

}  // namespace

struct WebService::Running {
    Running(const ServiceOptions& options, const ServiceClock& clock, ServiceLog& log)
        : parts(options, clock), router(log, options.token, options.maxBodyMib * MIB) {}

    ServiceParts parts;
    RequestRouter router;
    std::unique_ptr<ApiEndpoints> endpoints;
    TlsFiles tls;
    std::unique_ptr<httplib::SSLServer> https;
    httplib::Server probe;
    int port = 0;
    int probePort = 0;
    std::thread httpsThread;
    std::thread probeThread;
};

WebService::WebService(ServiceOptions options, const ServiceClock& clock, ServiceLog& log)
    : _options(std::move(options)), _clock(clock), _log(log) {}

WebService::~WebService() { Stop(); }

void WebService::Start() {
    if (_running) return;
    // A client that hangs up while its reply is written must not end the process.
    std::signal(SIGPIPE, SIG_IGN);
    // Private when the service makes it; a directory given by the operator keeps its mode.
    if (std::filesystem::create_directories(_options.dataDir)) {
        std::filesystem::permissions(_options.dataDir, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::replace);
    }

    auto running = std::make_unique<Running>(_options, _clock, _log);
    Running& r = *running;
    r.parts.database.WithConnection([](Connection& db) { Schema::Migrate(db); });
    SeedLoader(r.parts.database, r.parts.factory, _log).LoadIfNew(_options.seedFile);

    if (_options.certificateFile) {
        r.tls = {*_options.certificateFile, *_options.privateKeyFile, {}};
    } else {
        r.tls = DevCertificate::Ensure(_options.dataDir / "tls", _options.host);
        if (_options.caOut) {
            const auto authority = Platform::FileReader::ReadAll(r.tls.authority);
            if (!authority) throw std::runtime_error("cannot read " + r.tls.authority.string());
            if (const auto folder = _options.caOut->parent_path(); !folder.empty())
                std::filesystem::create_directories(folder);
            if (auto written = Platform::AtomicFileWriter().Write(*_options.caOut, authority.bytes, 0644); !written)
                throw std::runtime_error(written.error);
        }
    }

    r.https = MakeHttpsServer(r.tls);
    r.https->new_task_queue = [threads = static_cast<std::size_t>(_options.threads)] {
        return new httplib::ThreadPool(threads);
    };
    r.https->set_payload_max_length(_options.maxBodyMib * MIB);
    r.https->set_read_timeout(READ_TIMEOUT_SECONDS);
    r.https->set_keep_alive_max_count(KEEP_ALIVE_REQUESTS);
    r.https->set_keep_alive_timeout(KEEP_ALIVE_SECONDS);
    r.https->set_tcp_nodelay(true);
    r.port = Bind(*r.https, _options.host, _options.port, "HTTPS");

    const std::string baseUrl = "https://" + UrlHost(_options.host) + ":" + std::to_string(r.port);
    r.endpoints =
        std::make_unique<ApiEndpoints>(r.parts, MediaUrls(_options.publicUrl.empty() ? baseUrl : _options.publicUrl));
    r.endpoints->Register(r.router);
    r.router.Attach(*r.https);

    r.probe.Get("/", [](const httplib::Request&, httplib::Response& res) { res.set_content("OK", "text/plain"); });
    r.probePort = Bind(r.probe, _options.host, _options.probePort, "the probe");

    r.httpsThread = std::thread([&r] { r.https->listen_after_bind(); });
    r.probeThread = std::thread([&r] { r.probe.listen_after_bind(); });
    // A stop before the accept loops run would be lost, and their threads never end.
    while (!r.https->is_running() || !r.probe.is_running()) std::this_thread::yield();

    _running = std::move(running);
    _log.Info("pimapp-service: listening on " + baseUrl + ApiEndpoints::API_BASE + ", probe on http://" +
              UrlHost(_options.host) + ":" + std::to_string(r.probePort) + "/");
}

void WebService::Stop() {
    if (!_running) return;
    _running->https->stop();
    _running->probe.stop();
    _running->httpsThread.join();
    _running->probeThread.join();
    _running.reset();
    _log.Info("pimapp-service: stopped");
}

int WebService::port() const { return _running ? _running->port : 0; }

int WebService::probePort() const { return _running ? _running->probePort : 0; }

const TlsFiles& WebService::tls() const { return _running->tls; }

std::uint64_t WebService::hashesComputed() const { return _running ? _running->parts.hasher.computed() : 0; }

}  // namespace Service
