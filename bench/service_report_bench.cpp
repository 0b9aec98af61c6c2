// Session reports per second and their p99 latency against the service in this process,
// over HTTPS on loopback with 1, 16 and 64 clients, each on its own kept-alive
// connection. The baseline is the smallest request of the API (the question catalogue)
// with the same clients in the same run, so `ratio` says what a report costs beyond
// TLS, HTTP and the request path. Bounded: a fixed number of requests per client and
// iteration, a fixed number of iterations, a 10-second limit per request.
#include "platform/json/Json.h"
#include "records/SessionRecords.h"
#include "service/ServiceLog.h"
#include "service/SystemClock.h"
#include "service/WebService.h"

#include <benchmark/benchmark.h>
#include <curl/curl.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr const char* TOKEN = "0123456789abcdef0123456789abcdef01234567";
constexpr int REQUESTS_PER_CLIENT = 20;
constexpr int ITERATIONS = 3;

using Clock = std::chrono::steady_clock;

std::size_t Discard(char*, std::size_t size, std::size_t count, void*) { return size * count; }

// The service on ephemeral loopback ports with a fresh data directory, for the whole run.
class RunningService {
public:
    RunningService() {
        char pattern[] = "/tmp/pimapp-service-bench-XXXXXX";
        if (!mkdtemp(pattern)) throw std::runtime_error("mkdtemp failed");
        _dir = pattern;
        Service::ServiceOptions options;
        options.port = 0;
        options.probePort = 0;
        options.dataDir = _dir / "data";
        options.token = TOKEN;
        _service = std::make_unique<Service::WebService>(options, _clock, _log);
        _service->Start();
    }
    ~RunningService() {
        _service->Stop();
        std::filesystem::remove_all(_dir);
    }

    [[nodiscard]] std::string ApiUrl() const {
        return "https://127.0.0.1:" + std::to_string(_service->port()) + "/wsmobile/v1";
    }
    [[nodiscard]] std::string CaFile() const { return _service->tls().authority.string(); }

private:
    std::filesystem::path _dir;
    Service::SystemClock _clock;
    Service::ServiceLog _log;
    // Quiet: a line per request would measure the terminal.
    Platform::Connection _quiet = _log.AddSink([](Platform::LogLevel, std::string_view) {});
    std::unique_ptr<Service::WebService> _service;
};

RunningService& Shared() {
    static RunningService service;
    return service;
}

// One app: a connection of its own, verifying the development authority.
class Client {
public:
    Client() : _curl(curl_easy_init()) {
        _headers = curl_slist_append(_headers, (std::string("X-pimpimpim-app-token: ") + TOKEN).c_str());
        _headers = curl_slist_append(_headers, "Expect:");
        curl_easy_setopt(_curl, CURLOPT_CAINFO, Shared().CaFile().c_str());
        curl_easy_setopt(_curl, CURLOPT_HTTPHEADER, _headers);
        curl_easy_setopt(_curl, CURLOPT_WRITEFUNCTION, &Discard);
        curl_easy_setopt(_curl, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(_curl, CURLOPT_TIMEOUT, 10L);
    }
    Client(const Client&) = delete;
    Client& operator=(const Client&) = delete;
    ~Client() {
        curl_slist_free_all(_headers);
        curl_easy_cleanup(_curl);
    }

    // Seconds the request took; throws when it did not end in 200.
    double Perform(const std::string& url, const std::string* body) {
        curl_easy_setopt(_curl, CURLOPT_URL, url.c_str());
        if (body) {
            curl_easy_setopt(_curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body->size()));
            curl_easy_setopt(_curl, CURLOPT_POSTFIELDS, body->c_str());
        } else {
            curl_easy_setopt(_curl, CURLOPT_HTTPGET, 1L);
        }
        const auto start = Clock::now();
        const CURLcode result = curl_easy_perform(_curl);
        long status = 0;
        curl_easy_getinfo(_curl, CURLINFO_RESPONSE_CODE, &status);
        if (result != CURLE_OK || status != 200) {
            throw std::runtime_error(std::string("request failed: ") + curl_easy_strerror(result));
        }
        return std::chrono::duration<double>(Clock::now() - start).count();
    }

private:
    CURL* _curl;
    curl_slist* _headers = nullptr;
};

// A report as a phone sends it after a day: five sessions with a small save each.
// `serial` makes it unique, so each one is stored rather than recognised.
std::string ReportBody(long serial) {
    Kelvo::Framework::Web::ReportSessionsData report;
    for (int i = 0; i < 5; ++i) {
        Kelvo::Framework::Web::GameSessionData session;
        session.player_id = "1";
        session.game_id = 1;
        session.game_info = std::vector<std::string>{"scene=granja", "taps=42"};
        session.game_data =
            R"({"levelProgressList":[{"collectedStars":3,"bestScore":1200,"bestTime":31.5,"unlocked":true}]})";
        session.date_start = "2024-03-05 07:0" + std::to_string(i) + ":00";
        session.date_end = "2024-03-05 07:0" + std::to_string(i) + ":30";
        session.user_agent = "Android OS 13 / API-33 serial " + std::to_string(serial);
        report.game_sessions.push_back(std::move(session));
    }
    char* escaped = curl_easy_escape(nullptr, Platform::Json::Write(report).c_str(), 0);
    std::string body = std::string("game_sessions=") + escaped;
    curl_free(escaped);
    return body;
}

struct Burst {
    double seconds = 0;
    std::vector<double> latencies;
};

// Every client sends REQUESTS_PER_CLIENT requests at once with the others.
Burst RunBurst(std::vector<std::unique_ptr<Client>>& clients, const std::string& url, bool report,
               std::atomic<long>& serial) {
    std::vector<std::vector<double>> latencies(clients.size());
    std::vector<std::string> errors(clients.size());
    const auto start = Clock::now();
    std::vector<std::thread> threads;
    for (std::size_t c = 0; c < clients.size(); ++c) {
        threads.emplace_back([&, c] {
            try {
                for (int r = 0; r < REQUESTS_PER_CLIENT; ++r) {
                    const std::string body = report ? ReportBody(serial++) : std::string();
                    latencies[c].push_back(clients[c]->Perform(url, report ? &body : nullptr));
                }
            } catch (const std::exception& error) {
                errors[c] = error.what();
            }
        });
    }
    for (auto& thread : threads) thread.join();
    for (const auto& error : errors) {
        if (!error.empty()) throw std::runtime_error(error);
    }
    Burst burst;
    burst.seconds = std::chrono::duration<double>(Clock::now() - start).count();
    for (const auto& own : latencies) burst.latencies.insert(burst.latencies.end(), own.begin(), own.end());
    return burst;
}

double P99(std::vector<double> latencies) {
    std::sort(latencies.begin(), latencies.end());
    return latencies[std::min(latencies.size() - 1, latencies.size() * 99 / 100)];
}

void BM_SessionReports(benchmark::State& state) {
    const auto clientCount = static_cast<std::size_t>(state.range(0));
    std::vector<std::unique_ptr<Client>> clients;
    for (std::size_t c = 0; c < clientCount; ++c) clients.push_back(std::make_unique<Client>());
    static std::atomic<long> serial{0};
    const std::string reportUrl = Shared().ApiUrl() + "/game/reportsessions";
    const std::string baselineUrl = Shared().ApiUrl() + "/catalog/question";

    // Connections and TLS sessions are set up before anything is measured.
    for (auto& client : clients) client->Perform(baselineUrl, nullptr);

    std::vector<double> reportLatencies;
    std::vector<double> baselineLatencies;
    double reportSeconds = 0;
    double baselineSeconds = 0;
    for (auto _ : state) {
        try {
            const Burst baseline = RunBurst(clients, baselineUrl, false, serial);
            const Burst reports = RunBurst(clients, reportUrl, true, serial);
            baselineSeconds += baseline.seconds;
            reportSeconds += reports.seconds;
            baselineLatencies.insert(baselineLatencies.end(), baseline.latencies.begin(), baseline.latencies.end());
            reportLatencies.insert(reportLatencies.end(), reports.latencies.begin(), reports.latencies.end());
        } catch (const std::exception& error) {
            state.SkipWithError(error.what());
            return;
        }
    }
    const double reportsPerSecond = static_cast<double>(reportLatencies.size()) / reportSeconds;
    const double baselinePerSecond = static_cast<double>(baselineLatencies.size()) / baselineSeconds;
    state.counters["reports_per_s"] = reportsPerSecond;
    state.counters["report_p99_ms"] = P99(reportLatencies) * 1000;
    state.counters["baseline_per_s"] = baselinePerSecond;
    state.counters["baseline_p99_ms"] = P99(baselineLatencies) * 1000;
    state.counters["ratio"] = reportsPerSecond / baselinePerSecond;
}

BENCHMARK(BM_SessionReports)
    ->ArgName("clients")
    ->Arg(1)
    ->Arg(16)
    ->Arg(64)
    ->Iterations(ITERATIONS)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
