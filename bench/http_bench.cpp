// Service POSTs per second through PimComunications and the engine's frame-polled
// client, with 1, 16 and 64 requests in flight, against a plain libcurl multi loop at
// the same concurrency; and what an idle HTTP client adds to a frame. The two sides take
// turns within one case, 32 rounds of the width each (256 requests at least) and the
// first alternating, so a load that comes and goes on a shared machine falls on both
// alike: the ratio is each run's own, not one of two runs seconds apart. Both sides open
// their connections (and shake hands) before the timing starts and keep their width
// through it, turns included: a multi handle that runs dry shrinks its connection cache,
// and the next requests would shake hands inside the timing. A repetition in which a
// request fails or either side opens a connection inside the timing (the server tells
// each connection by its client port) fails, so medians come from clean ones only.
// Loopback only, bounded by
// the benchmark library's own time limits. On a shared machine, run
//   taskset -c 4,5 http_bench --benchmark_repetitions=10 --benchmark_enable_random_interleaving=true
//              --benchmark_report_aggregates_only=true
#include "RatioReporter.h"
#include "core/PimApp.h"
#include "platform/http/HttpClient.h"
#include "support/server/TestHttpServer.h"
#include "web/PimComunications.h"

#include <benchmark/benchmark.h>
#include <curl/curl.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

using Kelvo::Framework::Managers::FormEncoder;
using Kelvo::Framework::Managers::FormFields;
using Kelvo::Framework::Managers::PimComunications;

constexpr const char* TOKEN = "0123456789abcdef0123456789abcdef01234567";
constexpr const char* PATH = "/wsmobile/v1/game/trophies";
constexpr const char* REPLY = R"({"s":1,"m":"MSG_1","trophies":12})";
// Requests a side's turn takes, per request in flight: a side leaves its width running
// when its turn ends, and the server works on those during the other side's turn, so a
// turn must be long beside them (at 64 in flight some 150 ms, still short beside the
// machine's changes of load).
constexpr long TURN_ROUNDS = 32;
// Rounds of the whole width answered before the timing: the connections and their
// handshakes, and the server's threads, are all up by then.
constexpr long WARM_UP_ROUNDS = 4;

const FormFields FIELDS = {{"player_id", "42"}, {"game_id", "7"}, {"date", "2024-03-05 07:08:09"}};

Testing::TestHttpServer& Server() {
    // A thread for each connection both sides keep, and some to spare.
    static Testing::TestHttpServer server(Testing::TestHttpServer::Scheme::Https, 160);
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

// Answers taken in per turn of a loop (a frame, or a perform): how much each turn
// batches, and so how much of the server's work waits on the client's reading.
double AnswersPerPoll(long answers, long polls) {
    return polls > 0 ? static_cast<double>(answers) / static_cast<double>(polls) : 0.0;
}

// Our side: the app's service POSTs, polled by the engine's frames.
class OursSide {
public:
    explicit OursSide(std::size_t inFlight) : _inFlight(inFlight) {
        Answer(static_cast<long>(inFlight) * WARM_UP_ROUNDS);
        answered = polls = 0;  // counted from the timing on; failures stay
    }

    // Until `requests` more are answered, keeping `inFlight` running.
    void Answer(long requests) {
        auto& engine = _run.engine();
        const long until = answered + requests;
        while (answered < until) {
            ++polls;
            while (_running.size() < _inFlight) _running.push_back(PimComunications::POST("/game/trophies", FIELDS));
            Platform::Http::HttpClient::Of(engine).WaitForActivity(std::chrono::milliseconds(100));
            engine.Step(0.0f);
            std::erase_if(_running, [&](const auto& r) {
                if (!r.IsDone()) return false;
                if (!r.error().empty() || r.text() != REPLY) ++failures;
                ++answered;
                return true;
            });
        }
    }

    long answered = 0;
    long failures = 0;
    long polls = 0;

private:
    std::size_t _inFlight;
    AppRun _run;
    std::vector<Platform::Http::WebRequest> _running;
};

std::size_t Keep(char* data, std::size_t size, std::size_t count, void* body) {
    static_cast<std::string*>(body)->append(data, size * count);
    return size * count;
}

// The same request through a plain libcurl multi loop at the same concurrency: an easy
// handle per slot, made once and added again as soon as its answer is in and checked.
class LoopSide {
public:
    explicit LoopSide(std::size_t inFlight) : _easy(inFlight), _replies(inFlight) {
        for (const char* h : {"Content-Type: application/x-www-form-urlencoded", "Accept:", "Expect:"})
            _headers = curl_slist_append(_headers, h);
        _headers = curl_slist_append(_headers, (std::string("X-pimpimpim-app-token: ") + TOKEN).c_str());
        for (std::size_t i = 0; i < inFlight; ++i) {
            CURL* easy = _easy[i] = curl_easy_init();
            curl_easy_setopt(easy, CURLOPT_URL, _url.c_str());
            curl_easy_setopt(easy, CURLOPT_HTTP_VERSION, CURL_HTTP_VERSION_1_1);
            // As the client: no SIGPIPE handler set and restored around each call.
            curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
            curl_easy_setopt(easy, CURLOPT_CAINFO, Testing::TestHttpServer::CaFile().c_str());
            curl_easy_setopt(easy, CURLOPT_HTTPHEADER, _headers);
            curl_easy_setopt(easy, CURLOPT_POSTFIELDS, _body.c_str());
            curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(_body.size()));
            curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Keep);
            curl_easy_setopt(easy, CURLOPT_WRITEDATA, &_replies[i]);
            curl_easy_setopt(easy, CURLOPT_PRIVATE, &_replies[i]);
            curl_multi_add_handle(_multi, easy);
        }
        Answer(static_cast<long>(inFlight) * WARM_UP_ROUNDS);
        answered = polls = connects = 0;  // counted from the timing on; failures stay
    }
    LoopSide(const LoopSide&) = delete;
    LoopSide& operator=(const LoopSide&) = delete;
    ~LoopSide() {
        for (CURL* e : _easy) {
            curl_multi_remove_handle(_multi, e);
            curl_easy_cleanup(e);
        }
        curl_multi_cleanup(_multi);
        curl_slist_free_all(_headers);
    }

    void Answer(long requests) {
        const long until = answered + requests;
        while (answered < until) {
            ++polls;
            int stillRunning = 0;
            curl_multi_perform(_multi, &stillRunning);
            int queued = 0;
            while (CURLMsg* message = curl_multi_info_read(_multi, &queued)) {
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
                curl_multi_remove_handle(_multi, done);
                reply->clear();
                curl_multi_add_handle(_multi, done);
            }
            if (answered < until) curl_multi_poll(_multi, nullptr, 0, 100, nullptr);
        }
    }

    long answered = 0;
    long failures = 0;
    long polls = 0;
    long connects = 0;  // 0 when no handshake falls into the timing

private:
    const std::string _url = Server().Origin() + PATH;
    const std::string _body = FormEncoder::Encode(FIELDS);
    curl_slist* _headers = nullptr;
    CURLM* _multi = curl_multi_init();
    std::vector<CURL*> _easy;
    std::vector<std::string> _replies;
};

// Seconds a side's turns took, on the clock and on the client's thread, and the
// connections it opened in them (the server sees each; the other side is not polled
// meanwhile, so it opens none).
struct Spent {
    double real = 0.0;
    double cpu = 0.0;
    std::size_t connections = 0;
};

double ThreadCpuSeconds() {
    timespec now{};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// Both sides at the same width, taking turns; each side's rate counts its own turns' time.
void PostInFlight(benchmark::State& state) {
    const auto inFlight = static_cast<std::size_t>(state.range(0));
    OursSide ours(inFlight);
    LoopSide loop(inFlight);
    Spent oursSpent;
    Spent loopSpent;
    const long turnRequests = std::max(256L, TURN_ROUNDS * static_cast<long>(inFlight));
    const auto turn = [&](auto& side, Spent& spent) {
        const auto connections = Server().ConnectionCount();
        const auto start = std::chrono::steady_clock::now();
        const double cpuStart = ThreadCpuSeconds();
        side.Answer(turnRequests);
        spent.cpu += ThreadCpuSeconds() - cpuStart;
        spent.real += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        spent.connections += Server().ConnectionCount() - connections;
    };
    bool oursFirst = true;
    for (auto _ : state) {
        if (oursFirst) {
            turn(ours, oursSpent);
            turn(loop, loopSpent);
        } else {
            turn(loop, loopSpent);
            turn(ours, oursSpent);
        }
        oursFirst = !oursFirst;
    }
    const auto oursAnswered = static_cast<double>(ours.answered);
    const auto loopAnswered = static_cast<double>(loop.answered);
    state.SetItemsProcessed(ours.answered + loop.answered);
    state.counters["ours"] = oursAnswered / oursSpent.real;
    state.counters["loop"] = loopAnswered / loopSpent.real;
    state.counters["ratio"] = (oursAnswered / oursSpent.real) / (loopAnswered / loopSpent.real);
    // The client's thread's CPU a request, in microseconds.
    state.counters["ours_cpu_us"] = oursSpent.cpu / oursAnswered * 1e6;
    state.counters["loop_cpu_us"] = loopSpent.cpu / loopAnswered * 1e6;
    state.counters["ours_failures"] = static_cast<double>(ours.failures);
    state.counters["loop_failures"] = static_cast<double>(loop.failures);
    state.counters["ours_connects"] = static_cast<double>(oursSpent.connections);
    state.counters["loop_connects"] = static_cast<double>(loopSpent.connections);
    state.counters["ours_per_poll"] = AnswersPerPoll(ours.answered, ours.polls);
    state.counters["loop_per_poll"] = AnswersPerPoll(loop.answered, loop.polls);
    // A handshake or a failure inside the timing is not the work compared: the run counts
    // for nothing, and says so.
    if (ours.failures + loop.failures > 0 || oursSpent.connections + loopSpent.connections > 0 || loop.connects > 0) {
        const std::string why = "not clean: ours " + std::to_string(ours.failures) + " failed, " +
                                std::to_string(oursSpent.connections) + " connections opened; loop " +
                                std::to_string(loop.failures) + " failed, " + std::to_string(loopSpent.connections) +
                                " connections opened";
        std::fprintf(stderr, "PostInFlight/%zu: %s\n", inFlight, why.c_str());
        state.SkipWithError(why.c_str());
    }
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

// The console report, then each width's rates and ratio, and the idle frame's cost
// without a client and with an idle one.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            const std::string name = run.run_name.args.empty() ? run.run_name.function_name
                                                               : run.run_name.function_name + "/" + run.run_name.args;
            for (const char* counter : {"items_per_second", "ours", "loop", "ratio"})
                if (const auto value = Bench::CaseRate(run, counter)) _values[{name, counter}] = *value;
        }
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        const auto value = [&](const std::string& name, const char* counter) {
            const auto it = _values.find({name, counter});
            return it == _values.end() ? 0.0 : it->second;
        };
        for (const int n : {1, 16, 64}) {
            const std::string name = "PostInFlight/" + std::to_string(n);
            if (value(name, "ratio") > 0)
                std::printf("POST, %2d in flight: ours %8.0f req/s  multi loop %8.0f req/s  ratio %5.2fx\n", n,
                            value(name, "ours"), value(name, "loop"), value(name, "ratio"));
        }
        const double plain = value("IdleFrame/baseline", "items_per_second");
        const double withClient = value("IdleFrame/ours", "items_per_second");
        if (plain > 0 && withClient > 0)
            std::printf(
                "Idle frame: %.1f ns, with an idle HTTP client %.1f ns: %+.1f ns per client and frame "
                "(%.5f%% of a 60 Hz frame)\n",
                1e9 / plain, 1e9 / withClient, 1e9 / withClient - 1e9 / plain,
                (1e9 / withClient - 1e9 / plain) / (1e9 / 60.0) * 100.0);
    }

private:
    std::map<std::pair<std::string, std::string>, double> _values;
};

}  // namespace

// A few seconds a case, both sides' turns together: long enough for a steady ratio.
BENCHMARK(PostInFlight)->Arg(1)->Arg(16)->Arg(64)->UseRealTime()->MinTime(4.0);
BENCHMARK_CAPTURE(IdleFrame, baseline, false)->Name("IdleFrame/baseline");
BENCHMARK_CAPTURE(IdleFrame, ours, true)->Name("IdleFrame/ours");

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
