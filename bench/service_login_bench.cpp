// Logins per second and their p99 latency against the service in this process, with the
// production hash cost (Argon2id, --hash-ops 2, --hash-mem-kib 65536) run on the bounded
// pool of hashing threads (half the cores), over HTTPS on loopback with 1 and 64 clients,
// each logging in to an account of its own on its own kept-alive connection. The
// baseline is the question catalogue with the same clients in the same run. Every
// login also counts and gives back its attempt (two synced writes); `hashes_per_login`
// says what a login costs in hashes (one). `raw_hashes_per_s` is the floor: the same
// number of Argon2id verifications at the same cost on as many threads as the service
// hashes on, by libsodium directly, in the same run; `ratio_to_raw` the logins' share of it.
#include "service_bench_harness.h"

#include <sodium.h>

#include <atomic>

#include <benchmark/benchmark.h>

namespace {

constexpr int LOGINS_PER_CLIENT = 6;
constexpr int ITERATIONS = 2;
constexpr std::size_t MOST_CLIENTS = 64;

Bench::RunningService& Shared() {
    static Bench::RunningService service;
    return service;
}

std::string Credentials(std::size_t client) {
    return "us=bench" + std::to_string(client) + "&ps=bench-pass-" + std::to_string(client);
}

// The accounts of the clients, registered once.
void EnsureAccounts() {
    static const bool made = [] {
        Bench::Client client(Shared().CaFile());
        for (std::size_t c = 0; c < MOST_CLIENTS; ++c) {
            const std::string password = "bench-pass-" + std::to_string(c);
            const std::string body =
                "us=bench" + std::to_string(c) + "&psa=" + password + "&psb=" + password + "&qs=1&aw=Ana&ed=7&pp=True";
            std::string reply;
            client.Perform(Shared().ApiUrl() + "/user/register", &body, &reply);
            if (reply.find("\"s\":300") == std::string::npos) throw std::runtime_error("registration: " + reply);
        }
        return true;
    }();
    (void)made;
}

// Seconds that `count` verifications take on `threads` threads at the service's default cost.
double RawVerifications(std::size_t count, std::size_t threads) {
    const Service::ServiceOptions defaults;
    char hash[crypto_pwhash_STRBYTES];
    const std::string password = "bench-pass-0";
    if (crypto_pwhash_str(hash, password.data(), password.size(), defaults.hashOps, defaults.hashMemKib * 1024) != 0)
        throw std::runtime_error("hashing failed");
    std::atomic<std::size_t> next{0};
    std::atomic<bool> failed{false};
    const auto start = Bench::SteadyClock::now();
    std::vector<std::thread> workers;
    for (std::size_t t = 0; t < threads; ++t) {
        workers.emplace_back([&] {
            while (next++ < count) {
                if (crypto_pwhash_str_verify(hash, password.data(), password.size()) != 0) failed = true;
            }
        });
    }
    for (auto& worker : workers) worker.join();
    if (failed) throw std::runtime_error("a verification failed");
    return std::chrono::duration<double>(Bench::SteadyClock::now() - start).count();
}

void BM_Logins(benchmark::State& state) {
    EnsureAccounts();
    const auto clientCount = static_cast<std::size_t>(state.range(0));
    std::vector<std::unique_ptr<Bench::Client>> clients;
    for (std::size_t c = 0; c < clientCount; ++c) clients.push_back(std::make_unique<Bench::Client>(Shared().CaFile()));
    const std::string loginUrl = Shared().ApiUrl() + "/user/session";
    const std::string baselineUrl = Shared().ApiUrl() + "/catalog/question";
    for (auto& client : clients) client->Perform(baselineUrl, nullptr);

    Bench::Burst loginsTotal;
    Bench::Burst baselineTotal;
    const auto hashesBefore = Shared().service().hashesComputed();
    for (auto _ : state) {
        try {
            const auto baseline = Bench::RunBurst(clients, LOGINS_PER_CLIENT, [&](Bench::Client& client, std::size_t) {
                return client.Perform(baselineUrl, nullptr);
            });
            const auto logins = Bench::RunBurst(clients, LOGINS_PER_CLIENT, [&](Bench::Client& client, std::size_t c) {
                const std::string body = Credentials(c);
                std::string reply;
                const double seconds = client.Perform(loginUrl, &body, &reply);
                if (reply.find("\"s\":200") == std::string::npos) throw std::runtime_error("login: " + reply);
                return seconds;
            });
            baselineTotal.Add(baseline);
            loginsTotal.Add(logins);
        } catch (const std::exception& error) {
            state.SkipWithError(error.what());
            return;
        }
    }
    Bench::ReportAgainstBaseline(state, "logins", "login", loginsTotal, baselineTotal);
    const auto hashThreads = static_cast<std::size_t>(Service::ServiceOptions{}.hashThreads);
    state.counters["hash_threads"] = static_cast<double>(hashThreads);
    try {
        const std::size_t verifications = loginsTotal.latencies.size();
        const double raw =
            static_cast<double>(verifications) / RawVerifications(verifications, std::min(hashThreads, clientCount));
        state.counters["raw_hashes_per_s"] = raw;
        state.counters["ratio_to_raw"] = loginsTotal.PerSecond() / raw;
    } catch (const std::exception& error) {
        state.SkipWithError(error.what());
        return;
    }
    state.counters["hashes_per_login"] = static_cast<double>(Shared().service().hashesComputed() - hashesBefore) /
                                         static_cast<double>(loginsTotal.latencies.size());
}

BENCHMARK(BM_Logins)
    ->ArgName("clients")
    ->Arg(1)
    ->Arg(64)
    ->Iterations(ITERATIONS)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
