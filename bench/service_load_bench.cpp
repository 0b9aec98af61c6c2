// The service under hostile load, in this process, with its default limits.
// BM_SlowConnections: 16 apps asking for the question catalogue, alone (the baseline) and
// beside 500 connections from one address and 50 from each of ten others that send a
// byte now and then and never a whole request; `p99_ms` is the apps' p99 beside them.
// BM_MemoryUnderLoad: 48 of the largest reports the app can send at once with 64 logins
// at the production hash cost; `peak_mib` is how far the process's resident memory rose
// above where it stood (the clients share one report text), `bound_mib` the worst case
// the limits allow, `refused` the reports refused for want of budget (503, or cut off as
// they began).
#include "platform/json/Json.h"
#include "records/SessionRecords.h"
#include "service_bench_harness.h"
#include "support/server/LoopbackSocket.h"

#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <unistd.h>

#include <atomic>
#include <fstream>

namespace {

constexpr int REQUESTS_PER_APP = 50;
// The service's threads for reports and game loads.
constexpr double LARGE_THREADS = 4;

// Limits as the service ships them; only the addresses of the bench's apps are exempt
// from the share of one address (they stand for apps of their own).
Service::ServiceOptions Defaults() { return Service::ServiceOptions{}; }

void RaiseDescriptorLimit() {
    rlimit files{};
    getrlimit(RLIMIT_NOFILE, &files);
    files.rlim_cur = files.rlim_max;
    setrlimit(RLIMIT_NOFILE, &files);
}

Bench::Burst AskQuestions(std::vector<std::unique_ptr<Bench::Client>>& apps, const std::string& url) {
    return Bench::RunBurst(apps, REQUESTS_PER_APP,
                           [&](Bench::Client& app, std::size_t) { return app.Perform(url, nullptr); });
}

void BM_SlowConnections(benchmark::State& state) {
    RaiseDescriptorLimit();
    Bench::RunningService service([](Service::ServiceOptions& o) {
        o.connectionsPerAddress = Defaults().connectionsPerAddress;
        o.addressBudget = Defaults().addressBudget;
    });
    const std::string url = service.ApiUrl() + "/catalog/question";
    std::vector<std::unique_ptr<Bench::Client>> apps;
    for (int i = 0; i < 16; ++i) apps.push_back(std::make_unique<Bench::Client>(service.CaFile(), "127.0.0.1"));
    for (auto& app : apps) app->Perform(url, nullptr);

    std::vector<double> alone;
    std::vector<double> beside;
    double opened = 0;
    for (auto _ : state) {
        const auto baseline = AskQuestions(apps, url);
        alone.insert(alone.end(), baseline.latencies.begin(), baseline.latencies.end());

        std::vector<int> slow;
        for (int i = 0; i < 500; ++i)
            slow.push_back(Testing::ConnectFromLoopback(service.service().port(), "127.0.0.2"));
        for (int from = 3; from <= 12; ++from) {
            for (int i = 0; i < 50; ++i) {
                slow.push_back(
                    Testing::ConnectFromLoopback(service.service().port(), "127.0.0." + std::to_string(from)));
            }
        }
        std::atomic<bool> done{false};
        std::thread trickle([&] {
            while (!done) {
                for (const int fd : slow) {
                    if (fd >= 0) (void)::send(fd, "\x16", 1, MSG_NOSIGNAL | MSG_DONTWAIT);
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(500));
            }
        });
        const auto loaded = AskQuestions(apps, url);
        beside.insert(beside.end(), loaded.latencies.begin(), loaded.latencies.end());
        done = true;
        trickle.join();
        for (const int fd : slow) {
            if (fd >= 0) {
                ++opened;
                ::close(fd);
            }
        }
    }
    state.counters["p99_ms"] = Bench::P99(beside) * 1000;
    state.counters["baseline_p99_ms"] = Bench::P99(alone) * 1000;
    state.counters["slow_opened"] = opened / static_cast<double>(state.iterations());
}

std::size_t ResidentKib(const char* field) {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.starts_with(field)) return std::stoul(line.substr(std::string(field).size()));
    }
    return 0;
}

// The largest report the app can send: its cache at its limit, one big save.
std::string LargestReport(const std::string& player) {
    Kelvo::Framework::Web::ReportSessionsData report;
    Kelvo::Framework::Web::GameSessionData session;
    session.player_id = player;
    session.game_id = 1;
    session.date_start = "2024-03-05 07:00:00";
    session.date_end = "2024-03-05 07:30:00";
    session.game_data = std::string();
    report.game_sessions.push_back(session);
    const std::size_t room = 10485760 / 2 - Platform::Json::Write(report).size();
    report.game_sessions[0].game_data = std::string(room, 'x');
    return "game_sessions=" + Bench::FormValue(Platform::Json::Write(report));
}

void BM_MemoryUnderLoad(benchmark::State& state) {
    const Service::ServiceOptions defaults = Defaults();
    Bench::RunningService service;
    std::vector<std::unique_ptr<Bench::Client>> reporters;
    std::vector<std::unique_ptr<Bench::Client>> players;
    // Each from an address of its own, as apps are, each with its share of the budget.
    for (int i = 0; i < 48; ++i) {
        reporters.push_back(std::make_unique<Bench::Client>(service.CaFile(), "127.0.4." + std::to_string(2 + i)));
    }
    for (int i = 0; i < 64; ++i) {
        players.push_back(std::make_unique<Bench::Client>(service.CaFile(), "127.0.5." + std::to_string(2 + i)));
    }
    const std::string demo = Bench::PlayerId(*players[0], service.ApiUrl(), "demo", "demo-pim-2024");
    const std::string report = LargestReport(demo);
    const std::string login = "us=demo&ps=demo-pim-2024";

    double peakMib = 0;
    std::atomic<int> refused{0};
    for (auto _ : state) {
        // Peak resident memory starts again from what the process holds now.
        std::ofstream("/proc/self/clear_refs") << "5";
        const std::size_t before = ResidentKib("VmRSS:");
        std::thread reporting([&] {
            Bench::RunBurst(reporters, 1, [&](Bench::Client& client, std::size_t) {
                try {
                    client.Perform(service.ApiUrl() + "/game/reportsessions", &report);
                } catch (const std::exception&) {
                    // 503, or the connection closed under a body refused as it began.
                    ++refused;
                }
                return 0.0;
            });
        });
        Bench::RunBurst(players, 1, [&](Bench::Client& client, std::size_t) {
            return client.Perform(service.ApiUrl() + "/user/session", &login);
        });
        reporting.join();
        peakMib = std::max(peakMib, static_cast<double>(ResidentKib("VmHWM:") - before) / 1024);
    }
    // A connection: libmicrohttpd's 32 KiB pool and a TLS session; a database connection
    // (one per thread that reads at once, the writer and the checkpointer): SQLite's
    // 2 MB page cache.
    const double connectionsMib = defaults.maxConnections * 64.0 / 1024;
    const double cachesMib = (defaults.threads + LARGE_THREADS + defaults.hashThreads + 2) * 2.0;
    // What the threads of reports and game loads hold beyond the budget: about three
    // copies of the largest save each (its row, its record, its JSON).
    const double largeMib = LARGE_THREADS * 3 * 15.7;
    state.counters["peak_mib"] = peakMib;
    state.counters["refused"] = refused.load() / static_cast<double>(state.iterations());
    state.counters["bound_mib"] = static_cast<double>(defaults.bodyBudgetMib) +
                                  defaults.hashThreads * static_cast<double>(defaults.hashMemKib) / 1024 +
                                  connectionsMib + cachesMib + largeMib;
}

BENCHMARK(BM_SlowConnections)->Iterations(2)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_MemoryUnderLoad)->Iterations(2)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
