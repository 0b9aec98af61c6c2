/*
 * Starts and stops the whole service: data directory, database, certificate, sockets, endpoints
 * and the two HTTP servers. Everything that lives only while the service runs sits in one Running
 * object, and a null `_running` means stopped. Start fills a local Running and publishes it as its
 * last act but the log line, so a failure on the way leaves the service stopped. Stop halts both
 * servers before it frees what they use.
 */
#include "service/WebService.h"

#include "platform/storage/AtomicFileWriter.h"
#include "platform/storage/FileReader.h"
#include "records/Endpoints.h"
#include "service/ApiEndpoints.h"
#include "service/ServiceParts.h"
#include "service/db/Schema.h"
#include "service/http/HttpServer.h"
#include "service/http/ProbeHandler.h"
#include "service/http/RequestRouter.h"
#include "service/http/WebOrigins.h"
#include "service/seed/SeedLoader.h"
#include "service/work/MemoryPolicy.h"
#include "service/work/WorkerPool.h"

#include <sys/resource.h>

#include <algorithm>
#include <csignal>
#include <stdexcept>
#include <thread>

namespace Service {

namespace {

// The probe needs few connections: one GET each, closed after the answer.
constexpr ConnectionLimits PROBE_LIMITS{256, 8, 5, 1, 5};
// Threads that handle saves and reports: each holds several copies of megabytes.
constexpr std::size_t LARGE_THREADS = 4;
// Descriptors kept free for the database, the key files and the listening sockets.
constexpr int SPARE_DESCRIPTORS = 64;

// How a URL names the host: IPv6 in brackets; a listener on every address is reached
// through loopback here.
std::string UrlHost(const std::string& host) {
    // This test comes first because "::" also contains a colon and would otherwise be put in
    // brackets. An address such as "::1" passes it and becomes "[::1]".
    if (host == "0.0.0.0" || host == "::" || host.empty()) return "127.0.0.1";
    return host.find(':') != std::string::npos ? "[" + host + "]" : host;
}

// Throws instead of returning an empty text, so an unreadable certificate or key makes Start fail.
std::string Read(const std::filesystem::path& file) {
    auto read = Platform::FileReader::ReadAll(file);
    if (!read) throw std::runtime_error("cannot read " + file.string());
    return std::move(read.bytes);
}

// No more connections than the process may open descriptors for.
int ConnectionsAllowed(int asked) {
    rlimit limit{};
    getrlimit(RLIMIT_NOFILE, &limit);
    // With 1024 descriptors and a probe total of 256, 1024 - 256 - 64 leaves 704: a setting of
    // 10000 is cut to 704, and one of 500 stays. The result does not go below 16.
    const auto available = static_cast<long long>(limit.rlim_cur) - PROBE_LIMITS.total - SPARE_DESCRIPTORS;
    return static_cast<int>(std::clamp<long long>(available, 16, asked));
}

}  // namespace

// Order matters here: the servers are declared after the stores, pools, router and clock they use,
// so they are destroyed first.
struct WebService::Running {
    Running(const ServiceOptions& options, const ServiceClock& clock, ServiceLog& log)
        : parts(options, clock, log),
          requests(static_cast<std::size_t>(options.threads)),
          hashing(static_cast<std::size_t>(options.hashThreads)),
          large(LARGE_THREADS),
          router(log, options.token),
          webRouter(router, options.webOrigins),
          webProbe(probeHandler, options.webOrigins) {}

    ServiceParts parts;
    WorkerPool requests;
    WorkerPool hashing;
    WorkerPool large;
    RequestRouter router;
    ProbeHandler probeHandler;
    SteadyClock connectionClock;
    // Both, to the pages of the configured origins too.
    WebOrigins webRouter;
    WebOrigins webProbe;
    std::unique_ptr<ApiEndpoints> endpoints;
    TlsFiles tls;
    std::unique_ptr<HttpServer> https;
    std::unique_ptr<HttpServer> probe;
    int port = 0;
    int probePort = 0;
};

// Only stores its arguments; nothing is opened until Start. The clock and the log are kept by
// reference and must outlive the service.
WebService::WebService(ServiceOptions options, const ServiceClock& clock, ServiceLog& log)
    : _options(std::move(options)), _clock(clock), _log(log) {}

WebService::~WebService() { Stop(); }

// Does nothing when already running. If a step throws, the local Running is destroyed and Start
// may be called again.
void WebService::Start() {
    if (_running) return;
    // A client that hangs up while its reply is written must not end the process.
    std::signal(SIGPIPE, SIG_IGN);
    ApplyMemoryPolicy();
    // Private when the service makes it; a directory given by the operator keeps its mode
    // (the files in it are private anyway).
    if (std::filesystem::create_directories(_options.dataDir)) {
        std::filesystem::permissions(_options.dataDir, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::replace);
    }

    // The data directory must exist by now, since building Running opens the key files in it and,
    // without a connection string, the database file.
    auto running = std::make_unique<Running>(_options, _clock, _log);
    Running& r = *running;
    // The tables must be at the current layout before the next two steps, which work on stored
    // data.
    r.parts.database.Write([](Connection& db) { Schema::Migrate(db); });
    r.parts.choices.SealStored();
    SeedLoader(r.parts.database, r.parts.factory, _log).LoadIfNew(_options.seedFile);

    if (_options.certificateFile) {
        // The options must hold a private key whenever they hold a certificate. No authority file
        // is set in this case.
        r.tls = {*_options.certificateFile, *_options.privateKeyFile, {}};
    } else {
        r.tls = DevCertificate::Ensure(_options.dataDir / "tls", _options.host);
        // The authority is exported only for the certificate made here, with mode 0644 so that
        // other users can read it.
        if (_options.caOut) {
            const std::string authority = Read(r.tls.authority);
            if (const auto folder = _options.caOut->parent_path(); !folder.empty())
                std::filesystem::create_directories(folder);
            if (auto written = Platform::AtomicFileWriter().Write(*_options.caOut, authority, 0644); !written)
                throw std::runtime_error(written.error);
        }
    }

    ListenSocket httpsSocket(_options.host, _options.port, "HTTPS");
    ListenSocket probeSocket(_options.host, _options.probePort, "the probe");
    // The port is read back from the bound socket because the base URL below is built from it.
    r.port = httpsSocket.port();
    r.probePort = probeSocket.port();
    const std::string baseUrl = "https://" + UrlHost(_options.host) + ":" + std::to_string(r.port);
    r.endpoints =
        std::make_unique<ApiEndpoints>(r.parts, MediaUrls(_options.publicUrl.empty() ? baseUrl : _options.publicUrl));
    // The routes are in place before either server is created, so no request can meet a
    // half-filled router.
    r.endpoints->Register(r.router, r.requests, r.hashing, r.large, _options.maxBodyMib * ServiceParts::MIB);

    // The last value is a quarter of the hardware threads, held between 1 and 4: 8 give 2, 32 give
    // 4, and an unknown count, reported as 0, gives 1.
    const ConnectionLimits limits{ConnectionsAllowed(_options.maxConnections), _options.connectionsPerAddress,
                                  _options.idleSeconds,
                                  static_cast<int>(std::clamp(std::thread::hardware_concurrency() / 4, 1U, 4U))};
    const TlsMaterial material{Read(r.tls.certificate), Read(r.tls.privateKey)};
    r.https = std::make_unique<HttpServer>(httpsSocket, material, limits, r.webRouter, r.parts.budget, _log,
                                           r.connectionClock, _options.trustedProxies);
    // No TLS material, so this one speaks plain HTTP. It draws on the same memory budget as the
    // API.
    r.probe = std::make_unique<HttpServer>(probeSocket, std::nullopt, PROBE_LIMITS, r.webProbe, r.parts.budget, _log,
                                           r.connectionClock);

    _running = std::move(running);
    _log.Info("pimapp-service: listening on " + baseUrl + std::string(Kelvo::Framework::Web::Endpoints::API_BASE) +
              ", probe on http://" + UrlHost(_options.host) + ":" + std::to_string(r.probePort) + "/");
}

// Safe to repeat: the destructor calls it again after an explicit Stop, and the second call
// returns at once.
void WebService::Stop() {
    if (!_running) return;
    _running->https->Stop();
    _running->probe->Stop();
    _running.reset();
    _log.Info("pimapp-service: stopped");
}

int WebService::port() const { return _running ? _running->port : 0; }

std::size_t WebService::bytesHeld() const { return _running ? _running->parts.budget.held() : 0; }

int WebService::probePort() const { return _running ? _running->probePort : 0; }

// Unlike the other getters it has no fallback, so call it only between Start and Stop. The
// reference ends with Stop.
const TlsFiles& WebService::tls() const { return _running->tls; }

std::uint64_t WebService::hashesComputed() const { return _running ? _running->parts.hasher.computed() : 0; }

}  // namespace Service
