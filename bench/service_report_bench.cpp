// Session reports per second and their p99 latency against the service in this process,
// over HTTPS on loopback with 1, 16 and 64 clients, each on its own kept-alive
// connection. The baseline is the smallest request of the API (the question catalogue)
// with the same clients in the same run, so `ratio` says what a report costs beyond
// TLS, HTTP and the request path. Every report is stored (synced to disk) before its
// reply. Bounded: a fixed number of requests per client and iteration, a fixed number
// of iterations, a 30-second limit per request.
#include "platform/json/Json.h"
#include "records/SessionRecords.h"
#include "service_bench_harness.h"

#include <benchmark/benchmark.h>

#include <atomic>

namespace {

constexpr int REQUESTS_PER_CLIENT = 20;
constexpr int ITERATIONS = 3;

Bench::RunningService& Shared() {
    static Bench::RunningService service;
    return service;
}

const std::string& DemoId() {
    static const std::string id = [] {
        Bench::Client client(Shared().CaFile());
        return Bench::PlayerId(client, Shared().ApiUrl(), "demo", "demo-pim-2024");
    }();
    return id;
}

// A report as a phone sends it after a day: five sessions with a small save each.
// `serial` makes it unique, so each one is stored rather than recognised.
std::string ReportBody(long serial) {
    Kelvo::Framework::Web::ReportSessionsData report;
    for (int i = 0; i < 5; ++i) {
        Kelvo::Framework::Web::GameSessionData session;
        session.player_id = DemoId();
        session.game_id = 1;
        session.game_info = std::vector<std::string>{"scene=granja", "taps=42"};
        session.game_data =
            R"({"levelProgressList":[{"collectedStars":3,"bestScore":1200,"bestTime":31.5,"unlocked":true}]})";
        session.date_start = "2024-03-05 07:0" + std::to_string(i) + ":00";
        session.date_end = "2024-03-05 07:0" + std::to_string(i) + ":30";
        session.user_agent = "Android OS 13 / API-33 serial " + std::to_string(serial);
        report.game_sessions.push_back(std::move(session));
    }
    return "game_sessions=" + Bench::FormValue(Platform::Json::Write(report));
}

void BM_SessionReports(benchmark::State& state) {
    const auto clientCount = static_cast<std::size_t>(state.range(0));
    std::vector<std::unique_ptr<Bench::Client>> clients;
    for (std::size_t c = 0; c < clientCount; ++c) clients.push_back(std::make_unique<Bench::Client>(Shared().CaFile()));
    static std::atomic<long> serial{0};
    const std::string reportUrl = Shared().ApiUrl() + "/game/reportsessions";
    const std::string baselineUrl = Shared().ApiUrl() + "/catalog/question";

    // Connections and TLS sessions are set up before anything is measured.
    for (auto& client : clients) client->Perform(baselineUrl, nullptr);

    Bench::Burst reportsTotal;
    Bench::Burst baselineTotal;
    for (auto _ : state) {
        try {
            const auto baseline =
                Bench::RunBurst(clients, REQUESTS_PER_CLIENT, [&](Bench::Client& client, std::size_t) {
                    return client.Perform(baselineUrl, nullptr);
                });
            const auto reports = Bench::RunBurst(clients, REQUESTS_PER_CLIENT, [&](Bench::Client& client, std::size_t) {
                const std::string body = ReportBody(serial++);
                std::string reply;
                const double seconds = client.Perform(reportUrl, &body, &reply);
                if (reply.find("\"processed\":5,") == std::string::npos)
                    throw std::runtime_error("not stored: " + reply);
                return seconds;
            });
            baselineTotal.Add(baseline);
            reportsTotal.Add(reports);
        } catch (const std::exception& error) {
            state.SkipWithError(error.what());
            return;
        }
    }
    Bench::ReportAgainstBaseline(state, "reports", "report", reportsTotal, baselineTotal);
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
