// The pause path: one closed session appended to a full session cache, the size limit
// applied, the text made and the file written. In memory the baseline is the plain
// algorithm (serialize the whole cache, measure, drop the oldest, repeat), which also
// ends with the text; with the file the floor is the atomic write of the same bytes. The
// first pause after launch also reads the cache's file and loads the cache from it as the app does.
// Every case first checks that ours and the baseline give the same bytes.
#include "RatioReporter.h"
#include "SessionCorpus.h"

#include "persistence/SessionCache.h"
#include "platform/storage/Storage.h"
#include "platform/text/Utf16Size.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>

namespace {

using Kelvo::Framework::Managers::SessionCache;
using namespace Kelvo::Framework::Web;

constexpr std::int64_t LIMIT = 10485760;

struct Case {
    const char* name;
    ReportSessionsData cache;
    GameSessionData added;
};

const ReportSessionsData& Full() {
    static const ReportSessionsData full = Bench::FullSessionCache();
    return full;
}

GameSessionData Typical() {
    std::mt19937 random(7);
    return Bench::Session(random);
}

std::vector<Case>& Cases() {
    static std::vector<Case> cases = [] {
        std::vector<Case> c;
        ReportSessionsData roomy = Full();
        roomy.game_sessions.resize(roomy.game_sessions.size() - 3);
        c.push_back({"NoTrim", roomy, Typical()});
        c.push_back({"OneTrimmed", Full(), Typical()});
        GameSessionData huge = Typical();
        huge.game_data = std::string(6000000, 'z');  // 12 MB of UTF-16 on its own
        c.push_back({"AloneTooLarge", Full(), huge});
        return c;
    }();
    return cases;
}

// The plain algorithm, as the size rule is written.
std::string Baseline(ReportSessionsData cache, const GameSessionData& added) {
    cache.game_sessions.push_back(added);
    std::string text = Bench::KelvoSerialization::ToJson(cache);
    while (Platform::Utf16ByteCount(text) > LIMIT) {
        cache.game_sessions.erase(cache.game_sessions.begin());
        text = Bench::KelvoSerialization::ToJson(cache);
    }
    return text;
}

// Ends, as a pause does, with the text to write in one piece.
std::string_view Ours(SessionCache& cache, const GameSessionData& added) {
    cache.Append(added);
    cache.ApplyLimit(LIMIT, nullptr);
    return cache.text();
}

Platform::Storage& Disk() {
    static Platform::Storage storage(std::filesystem::temp_directory_path() / "pimapp-bench");
    return storage;
}
std::string FilePath() { return Disk().persistentDataPath() + "/sessionsCache_1.db"; }

// Throughput is counted on the cache as it was before the pause, the same for both sides,
// so the ratio of throughputs is the inverse ratio of times.
void Memory(benchmark::State& state, const Case& c, bool ours) {
    for (auto _ : state) {
        state.PauseTiming();
        SessionCache cache(c.cache);
        ReportSessionsData copy = c.cache;
        state.ResumeTiming();
        if (ours) {
            benchmark::DoNotOptimize(Ours(cache, c.added).size());
        } else {
            benchmark::DoNotOptimize(Baseline(std::move(copy), c.added).size());
        }
        state.PauseTiming();  // freeing the copies is not part of the pause
        cache = SessionCache();
        copy = ReportSessionsData();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(Bench::KelvoSerialization::ToJson(c.cache).size()));
}

// The floor writes what a pause of this case writes; when the new session alone is too
// large the pause writes an empty list, so its floor is the write of the cache as it stood,
// which is what a pause otherwise writes.
void Pause(benchmark::State& state, const Case& c, bool ours) {
    std::string expected;
    if (!ours) {
        expected = std::string_view(c.name) == "AloneTooLarge" ? Bench::KelvoSerialization::ToJson(c.cache)
                                                               : Baseline(c.cache, c.added);
    }
    for (auto _ : state) {
        if (ours) {
            state.PauseTiming();
            SessionCache cache(c.cache);
            state.ResumeTiming();
            const auto written = Disk().WriteAllText(FilePath(), Ours(cache, c.added));
            if (!written) {
                state.SkipWithError(written.error.c_str());
                break;
            }
            state.PauseTiming();
            cache = SessionCache();
            state.ResumeTiming();
        } else {
            if (const auto written = Disk().WriteAllText(FilePath(), expected); !written) {
                state.SkipWithError(written.error.c_str());
                break;
            }
        }
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(Bench::KelvoSerialization::ToJson(c.cache).size()));
}

// The first pause after launch: the cache's file is read and the cache built from it
// before the session is added and the file written again. Its floor is the write alone.
void FirstPause(benchmark::State& state, const Case& c) {
    const auto stored = Bench::KelvoSerialization::ToJson(c.cache);
    for (auto _ : state) {
        state.PauseTiming();
        if (const auto written = Disk().WriteAllText(FilePath(), stored); !written) {
            state.SkipWithError(written.error.c_str());
            break;
        }
        state.ResumeTiming();
        auto read = Disk().Read(FilePath(), SessionCache::ROOM);
        auto cache = SessionCache::Read(std::move(read.bytes));
        if (!read || !cache) {
            state.SkipWithError("the cache's file does not read");
            break;
        }
        const auto written = Disk().WriteAllText(FilePath(), Ours(*cache, c.added));
        if (!written) {
            state.SkipWithError(written.error.c_str());
            break;
        }
        state.PauseTiming();
        *cache = SessionCache();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(stored.size()));
}

// Also after launch: the cache taken over from its file's text, not rebuilt.
bool SameBytes() {
    for (const auto& c : Cases()) {
        SessionCache cache(c.cache);
        auto launched = SessionCache::OfOwnText(Bench::KelvoSerialization::ToJson(c.cache));
        const auto expected = Baseline(c.cache, c.added);
        if (Ours(cache, c.added) != expected || !launched || Ours(*launched, c.added) != expected) {
            std::fprintf(stderr, "%s: ours and the baseline differ\n", c.name);
            return false;
        }
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    std::printf("full cache: %zu sessions, %lld UTF-16 bytes (limit %lld)\n", Full().game_sessions.size(),
                static_cast<long long>(Platform::Utf16ByteCount(Bench::KelvoSerialization::ToJson(Full()))),
                static_cast<long long>(LIMIT));
    if (!SameBytes()) return 1;
    for (const auto& c : Cases()) {
        const std::string name = c.name;
        // The plain algorithm needs minutes for AloneTooLarge; one iteration says enough.
        const bool slow = name == "AloneTooLarge";
        auto* base = benchmark::RegisterBenchmark(("Memory" + name + "/baseline").c_str(),
                                                  [&c](benchmark::State& s) { Memory(s, c, false); });
        base->Unit(benchmark::kMillisecond)->UseRealTime();
        if (slow) base->Iterations(1);
        // Each iteration copies the full cache untimed; a fixed count keeps the run short.
        benchmark::RegisterBenchmark(("Memory" + name + "/ours").c_str(),
                                     [&c](benchmark::State& s) { Memory(s, c, true); })
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime()
            ->Iterations(30);
        // Here "baseline" is the floor: the atomic write alone.
        benchmark::RegisterBenchmark(("Pause" + name + "/baseline").c_str(),
                                     [&c](benchmark::State& s) { Pause(s, c, false); })
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
        benchmark::RegisterBenchmark(("Pause" + name + "/ours").c_str(),
                                     [&c](benchmark::State& s) { Pause(s, c, true); })
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime()
            ->Iterations(30);
        if (name == "OneTrimmed") {
            benchmark::RegisterBenchmark("FirstPauseOneTrimmed/baseline",
                                         [&c](benchmark::State& s) { Pause(s, c, false); })
                ->Unit(benchmark::kMillisecond)
                ->UseRealTime();
            benchmark::RegisterBenchmark("FirstPauseOneTrimmed/ours", [&c](benchmark::State& s) { FirstPause(s, c); })
                ->Unit(benchmark::kMillisecond)
                ->UseRealTime()
                ->Iterations(30);
        }
    }
    Bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
