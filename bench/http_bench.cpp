// Service POSTs per second through PimComunications and the engine's frame-polled
// client, with 1, 16 and 64 requests in flight, against a plain libcurl multi loop at
// the same concurrency in the same run; and what an idle HTTP client adds to a frame.
// Both sides open their connections (and shake hands) before the timing starts and keep
// their width through it, iterations included: a multi handle that runs dry shrinks its
// connection cache, and the next requests would shake hands inside the timing. Loopback
// only, bounded by the benchmark library's own time limits. On a shared machine, run
//   taskset -c 4,5 http_bench --benchmark_repetitions=10 --benchmark_enable_random_interleaving=true
//              --benchmark_report_aggregates_only=true
#include "RatioReporter.h"
#include "core/PimApp.h"
#include "platform/http/HttpClient.h"
#include "support/server/TestHttpServer.h"
#include "web/PimComunications.h"

#include <benchmark/benchmark.h>
#include <curl/curl.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using Kelvo::Framework::Managers::FormEncoder;
using Kelvo::Framework::Managers::FormFields;
using Kelvo::Framework::Managers::PimComunications;

constexpr const char* TOKEN = "0123456789abcdef0123456789abcdef01234567";
constexpr const char* PATH = "/wsmobile/v1/game/trophies";
constexpr const char* REPLY = R"({"s":1,"m":"MSG_1","trophies":12})";
constexpr long REQUESTS_PER_ITERATION = 256;
// Rounds of the whole width answered before the timing: the connections and their
// handshakes, and the server's threads, are all up by then.
constexpr long WARM_UP_ROUNDS = 4;

const FormFields FIELDS = {{"player_id", "42"}, {"game_id", "7"}, {"date", "2024-03-05 07:08:09"}};

Testing::TestHttpServer& Server() {
    static Testing::TestHttpServer server(Testing::TestHttpServer::Scheme::Https, 96);
    static const bool answered = [] {
        server.Answer("POST", PATH, Testing::Reply{200, REPLY});
        server.StopKeepingRequests();
        return true;
    }();
    (void)answered;
    return server;
}

// A run of the app whose service settings point at the benchmark's server.
class AppRun {
public:
    AppRun() : _dir(std::filesystem::temp_directory_path() / ("pimapp-bench-" + std::to_string(::getpid()))) {
        std::filesystem::create_directories(_dir / "config");
        const auto host = Server().HostAndPort();
        std::ofstream(_dir / "config" / "service.json")
            << R"({"developmentHost":")" << host << R"(","productionHost":")" << host << R"(","probeUrl":"http://)"
            << host << R"(/","appToken":")" << TOKEN << R"(","caFile":")" << Testing::TestHttpServer::CaFile() << "\"}";
        _engine = std::make_unique<Platform::Engine>(Platform::EngineConfig{_dir, _dir});
    }
    ~AppRun() {
        _engine.reset();
        std::filesystem::remove_all(_dir);
    }
    Platform::Engine& engine() { return *_engine; }

private:
    std::filesystem::path _dir;
    std::unique_ptr<Platform::Engine> _engine;
};

// Answers taken in per turn of the loop (a frame, or a perform): how much each turn
// batches, and so how much of the server's work waits on the client's reading.
double AnswersPerPoll(long answers, long polls) {
    return polls > 0 ? static_cast<double>(answers) / static_cast<double>(polls) : 0.0;
}

void PostInFlightOurs(benchmark::State& state) {
    const auto inFlight = static_cast<std::size_t>(state.range(0));
    AppRun run;
    auto& engine = run.engine();
    std::vector<Platform::Http::WebRequest> running;
    long failures = 0;
    long answered = 0;
    long polls = 0;
    const auto answer = [&](long requests) {
        const long until = answered + requests;
        while (answered < until) {
            ++polls;
            while (running.size() < inFlight) running.push_back(PimComunications::POST("/game/trophies", FIELDS));
            Platform::Http::HttpClient::Of(engine).WaitForActivity(std::chrono::milliseconds(100));
            engine.Step(0.0f);
            std::erase_if(running, [&](const auto& r) {
                if (!r.IsDone()) return false;
                if (!r.error().empty() || r.text() != REPLY) ++failures;
                ++answered;
                return true;
            });
        }
    };
    answer(static_cast<long>(inFlight) * WARM_UP_ROUNDS);
    const long before = answered;
    polls = 0;
    for (auto _ : state) answer(REQUESTS_PER_ITERATION);
    state.SetItemsProcessed(answered - before);
    state.counters["failures"] = static_cast<double>(failures);
    state.counters["per_poll"] = AnswersPerPoll(answered - before, polls);
}

std::size_t Keep(char* data, std::size_t size, std::size_t count, void* body) {
    static_cast<std::string*>(body)->append(data, size * count);
    return size * count;
}

// The same request through a plain libcurl multi loop at the same concurrency: an easy
// handle per slot, made once and added again as soon as its answer is in and checked.
void PostInFlightBaseline(benchmark::State& state) {
    const auto inFlight = static_cast<std::size_t>(state.range(0));
    const std::string url = Server().Origin() + PATH;
    const std::string body = FormEncoder::Encode(FIELDS);
    curl_slist* headers = nullptr;
    for (const char* h : {"Content-Type: application/x-www-form-urlencoded", "Accept:", "Expect:"})
        headers = curl_slist_append(headers, h);
    headers = curl_slist_append(headers, (std::string("X-pimpimpim-app-token: ") + TOKEN).c_str());
    CURLM* multi = curl_multi_init();
    std::vector<CURL*> easy(inFlight);
    std::vector<std::string> replies(inFlight);
    for (std::size_t i = 0; i < inFlight; ++i) {
        easy[i] = curl_easy_init();
        curl_easy_setopt(easy[i], CURLOPT_URL, url.c_str());
        curl_easy_setopt(easy[i], CURLOPT_HTTP_VERSION, CURL_HTTP_VERSION_1_1);
        // As the client: no SIGPIPE handler set and restored around each call.
        curl_easy_setopt(easy[i], CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(easy[i], CURLOPT_CAINFO, Testing::TestHttpServer::CaFile().c_str());
        curl_easy_setopt(easy[i], CURLOPT_HTTPHEADER, headers);
        curl_easy_setopt(easy[i], CURLOPT_POSTFIELDS, body.c_str());
        curl_easy_setopt(easy[i], CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
        curl_easy_setopt(easy[i], CURLOPT_WRITEFUNCTION, &Keep);
        curl_easy_setopt(easy[i], CURLOPT_WRITEDATA, &replies[i]);
        curl_easy_setopt(easy[i], CURLOPT_PRIVATE, &replies[i]);
        curl_multi_add_handle(multi, easy[i]);
    }
    long failures = 0;
    long answered = 0;
    long connects = 0;
    long polls = 0;
    const auto answer = [&](long requests) {
        const long until = answered + requests;
        while (answered < until) {
            ++polls;
            int stillRunning = 0;
            curl_multi_perform(multi, &stillRunning);
            int queued = 0;
            while (CURLMsg* message = curl_multi_info_read(multi, &queued)) {
                if (message->msg != CURLMSG_DONE) continue;
                CURL* done = message->easy_handle;
                std::string* reply = nullptr;
                long status = 0;
                curl_easy_getinfo(done, CURLINFO_PRIVATE, &reply);
                curl_easy_getinfo(done, CURLINFO_RESPONSE_CODE, &status);
                if (message->data.result != CURLE_OK || status >= 400 || *reply != REPLY) ++failures;
                ++answered;
                long opened = 0;
                curl_easy_getinfo(done, CURLINFO_NUM_CONNECTS, &opened);
                connects += opened;
                curl_multi_remove_handle(multi, done);
                reply->clear();
                curl_multi_add_handle(multi, done);
            }
            if (answered < until) curl_multi_poll(multi, nullptr, 0, 100, nullptr);
        }
    };
    answer(static_cast<long>(inFlight) * WARM_UP_ROUNDS);
    const long before = answered;
    connects = 0;
    polls = 0;
    for (auto _ : state) answer(REQUESTS_PER_ITERATION);
    state.SetItemsProcessed(answered - before);
    state.counters["failures"] = static_cast<double>(failures);
    state.counters["per_poll"] = AnswersPerPoll(answered - before, polls);
    // Connections opened inside the timing: 0 when no handshake falls into it.
    state.counters["connects"] = static_cast<double>(connects);
    for (CURL* e : easy) {
        curl_multi_remove_handle(multi, e);
        curl_easy_cleanup(e);
    }
    curl_multi_cleanup(multi);
    curl_slist_free_all(headers);
}

// An idle frame of an empty scene, without an HTTP client and with an idle one polled in
// it; that client holds a kept-alive connection from an earlier request, as in play.
void IdleFrame(benchmark::State& state, bool withClient) {
    AppRun run;
    auto& engine = run.engine();
    if (withClient) {
        auto& http = Platform::Http::HttpClient::Of(engine);
        const auto warm = http.Send(
            {Platform::Http::Method::Post, Server().Origin() + PATH, {}, "", Testing::TestHttpServer::CaFile()});
        while (!warm.IsDone()) {
            http.WaitForActivity(std::chrono::milliseconds(100));
            engine.Step(0.0f);
        }
    }
    for (auto _ : state) engine.Step(1.0f / 60.0f);
    state.SetItemsProcessed(state.iterations());
}

// The console report, then our POST rates as multiples of the multi loop's at the same
// concurrency, and the idle frame's cost without a client and with an idle one.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs)
            if (const auto rate = Bench::CaseRate(run, "items_per_second"))
                _rates[run.run_name.args.empty() ? run.run_name.function_name
                                                 : run.run_name.function_name + "/" + run.run_name.args] = *rate;
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        const auto rate = [&](const std::string& name) {
            const auto it = _rates.find(name);
            return it == _rates.end() ? 0.0 : it->second;
        };
        for (const int n : {1, 16, 64}) {
            const double ours = rate("PostInFlight/ours/" + std::to_string(n));
            const double baseline = rate("PostInFlight/baseline/" + std::to_string(n));
            std::printf("POST, %2d in flight: ours %8.0f req/s  multi loop %8.0f req/s  ratio %5.2fx\n", n, ours,
                        baseline, baseline > 0 ? ours / baseline : 0.0);
        }
        const double plain = rate("IdleFrame/baseline");
        const double withClient = rate("IdleFrame/ours");
        if (plain > 0 && withClient > 0)
            std::printf(
                "Idle frame: %.1f ns, with an idle HTTP client %.1f ns: %+.1f ns per client and frame "
                "(%.5f%% of a 60 Hz frame)\n",
                1e9 / plain, 1e9 / withClient, 1e9 / withClient - 1e9 / plain,
                (1e9 / withClient - 1e9 / plain) / (1e9 / 60.0) * 100.0);
    }

private:
    std::map<std::string, double> _rates;
};

}  // namespace

// A few seconds a case: long enough for a steady rate.
BENCHMARK(PostInFlightOurs)->Name("PostInFlight/ours")->Arg(1)->Arg(16)->Arg(64)->UseRealTime()->MinTime(3.0);
BENCHMARK(PostInFlightBaseline)->Name("PostInFlight/baseline")->Arg(1)->Arg(16)->Arg(64)->UseRealTime()->MinTime(3.0);
BENCHMARK_CAPTURE(IdleFrame, baseline, false)->Name("IdleFrame/baseline");
BENCHMARK_CAPTURE(IdleFrame, ours, true)->Name("IdleFrame/ours");

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
