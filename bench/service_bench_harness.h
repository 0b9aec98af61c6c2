#pragma once

// What the service benchmarks share: the service in this process on ephemeral loopback
// ports with a fresh data directory, apps that talk to it over HTTPS with libcurl, each
// on a kept-alive connection of its own, and bursts of requests from all of them at once.
#include "service/ServiceLog.h"
#include "service/SystemClock.h"
#include "service/WebService.h"

#include <benchmark/benchmark.h>
#include <curl/curl.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace Bench {

constexpr const char* SERVICE_TOKEN = "0123456789abcdef0123456789abcdef01234567";

using SteadyClock = std::chrono::steady_clock;

class RunningService {
public:
    explicit RunningService(const std::function<void(Service::ServiceOptions&)>& adjust = {}) {
        char pattern[] = "/tmp/pimapp-service-bench-XXXXXX";
        if (!mkdtemp(pattern)) throw std::runtime_error("mkdtemp failed");
        _dir = pattern;
        Service::ServiceOptions options;
        options.port = 0;
        options.probePort = 0;
        options.dataDir = _dir / "data";
        options.token = SERVICE_TOKEN;
        // Every client stands for an app of its own, as if from an address of its own.
        options.connectionsPerAddress = 1000;
        options.addressBudget = 100000;
        if (adjust) adjust(options);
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
    [[nodiscard]] Service::WebService& service() { return *_service; }

private:
    std::filesystem::path _dir;
    Service::SystemClock _clock;
    Service::ServiceLog _log;
    // Quiet: a line per request would measure the terminal.
    Platform::Connection _quiet = _log.AddSink([](Platform::LogLevel, std::string_view) {});
    std::unique_ptr<Service::WebService> _service;
};

inline std::size_t Collect(char* data, std::size_t size, std::size_t count, void* target) {
    if (target) static_cast<std::string*>(target)->append(data, size * count);
    return size * count;
}

// One app: a connection of its own, verifying the development authority.
class Client {
public:
    Client(const std::string& caFile, const std::string& sourceAddress = {}) : _curl(curl_easy_init()) {
        _headers = curl_slist_append(_headers, (std::string("X-pimpimpim-app-token: ") + SERVICE_TOKEN).c_str());
        _headers = curl_slist_append(_headers, "Expect:");
        curl_easy_setopt(_curl, CURLOPT_CAINFO, caFile.c_str());
        curl_easy_setopt(_curl, CURLOPT_HTTPHEADER, _headers);
        curl_easy_setopt(_curl, CURLOPT_WRITEFUNCTION, &Collect);
        curl_easy_setopt(_curl, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(_curl, CURLOPT_TIMEOUT, 30L);
        if (!sourceAddress.empty()) curl_easy_setopt(_curl, CURLOPT_INTERFACE, ("host!" + sourceAddress).c_str());
    }
    Client(const Client&) = delete;
    Client& operator=(const Client&) = delete;
    ~Client() {
        curl_slist_free_all(_headers);
        curl_easy_cleanup(_curl);
    }

    // Seconds the request took; throws when it did not end in `expected` (0: any status).
    double Perform(const std::string& url, const std::string* body, std::string* reply = nullptr, long expected = 200) {
        curl_easy_setopt(_curl, CURLOPT_URL, url.c_str());
        curl_easy_setopt(_curl, CURLOPT_WRITEDATA, reply);
        if (body) {
            curl_easy_setopt(_curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body->size()));
            curl_easy_setopt(_curl, CURLOPT_POSTFIELDS, body->c_str());
        } else {
            curl_easy_setopt(_curl, CURLOPT_HTTPGET, 1L);
        }
        const auto start = SteadyClock::now();
        const CURLcode result = curl_easy_perform(_curl);
        _status = 0;
        curl_easy_getinfo(_curl, CURLINFO_RESPONSE_CODE, &_status);
        if (result != CURLE_OK || (expected != 0 && _status != expected)) {
            throw std::runtime_error(std::string("request failed: ") + curl_easy_strerror(result) + ", status " +
                                     std::to_string(_status));
        }
        return std::chrono::duration<double>(SteadyClock::now() - start).count();
    }
    [[nodiscard]] long status() const { return _status; }
    void SetTimeoutSeconds(long seconds) { curl_easy_setopt(_curl, CURLOPT_TIMEOUT, seconds); }
    // A reader that takes its replies this slowly.
    void SetReadBytesPerSecond(long bytes) {
        curl_easy_setopt(_curl, CURLOPT_MAX_RECV_SPEED_LARGE, static_cast<curl_off_t>(bytes));
    }

private:
    CURL* _curl;
    curl_slist* _headers = nullptr;
    long _status = 0;
};

inline std::string FormValue(const std::string& value) {
    char* escaped = curl_easy_escape(nullptr, value.c_str(), static_cast<int>(value.size()));
    std::string encoded = escaped;
    curl_free(escaped);
    return encoded;
}

// The requests of one burst, or of several added up over a benchmark's iterations.
struct Burst {
    double seconds = 0;
    std::vector<double> latencies;

    void Add(const Burst& other) {
        seconds += other.seconds;
        latencies.insert(latencies.end(), other.latencies.begin(), other.latencies.end());
    }
    [[nodiscard]] double PerSecond() const { return static_cast<double>(latencies.size()) / seconds; }
};

// Every client runs `requests` requests at once with the others; `one(client, index)`
// performs one and returns its latency.
inline Burst RunBurst(std::vector<std::unique_ptr<Client>>& clients, int requests,
                      const std::function<double(Client&, std::size_t)>& one) {
    std::vector<std::vector<double>> latencies(clients.size());
    std::vector<std::string> errors(clients.size());
    const auto start = SteadyClock::now();
    std::vector<std::thread> threads;
    for (std::size_t c = 0; c < clients.size(); ++c) {
        threads.emplace_back([&, c] {
            try {
                for (int r = 0; r < requests; ++r) latencies[c].push_back(one(*clients[c], c));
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
    burst.seconds = std::chrono::duration<double>(SteadyClock::now() - start).count();
    for (const auto& own : latencies) burst.latencies.insert(burst.latencies.end(), own.begin(), own.end());
    return burst;
}

inline double P99(std::vector<double> latencies) {
    std::sort(latencies.begin(), latencies.end());
    return latencies[std::min(latencies.size() - 1, latencies.size() * 99 / 100)];
}

// "<plural>_per_s" and "<singular>_p99_ms" of the measured requests, the same of the
// baseline's, and the ratio of their rates.
inline void ReportAgainstBaseline(benchmark::State& state, const std::string& plural, const std::string& singular,
                                  const Burst& measured, const Burst& baseline) {
    state.counters[plural + "_per_s"] = measured.PerSecond();
    state.counters[singular + "_p99_ms"] = P99(measured.latencies) * 1000;
    state.counters["baseline_per_s"] = baseline.PerSecond();
    state.counters["baseline_p99_ms"] = P99(baseline.latencies) * 1000;
    state.counters["ratio"] = measured.PerSecond() / baseline.PerSecond();
}

// The id of a player, from a login.
inline std::string PlayerId(Client& client, const std::string& apiUrl, const std::string& name,
                            const std::string& password) {
    const std::string body = "us=" + FormValue(name) + "&ps=" + FormValue(password);
    std::string reply;
    client.Perform(apiUrl + "/user/session", &body, &reply);
    const auto start = reply.find("\"id\":\"");
    if (start == std::string::npos) throw std::runtime_error("no player in " + reply);
    return reply.substr(start + 6, reply.find('"', start + 6) - start - 6);
}

}  // namespace Bench
