// The pause path: one closed session appended to a full session cache, the size limit
// applied, the text made and the file written. In memory the baseline is the plain
// algorithm (serialize the whole cache, measure, drop the oldest, repeat), which also
// ends with the text; both sides start from what a launch left, loaded once from the same
// file text, carry their state from pause to pause, and are timed from the pause call to
// the bytes ready to write. With the file the floor is the atomic write of the same bytes.
// The first pause after launch also reads the cache's file and loads the cache from it as
// the app does; its floor is the bare read of the file plus the write, with the file's
// pages in the page cache (warm) and dropped from it (cold).
// Every case first checks that ours and the baseline give the same bytes, pause after pause.
#include "RatioReporter.h"
#include "SessionCorpus.h"

#include "persistence/SessionCache.h"
#include "platform/storage/Storage.h"
#include "platform/text/Utf16Size.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <string>
#include <unistd.h>

namespace {

using Kelvo::Framework::Managers::SessionCache;
using namespace Kelvo::Framework::Web;

constexpr std::int64_t LIMIT = 10485760;
// Pauses in a row on one loaded cache: the state carries, so NoTrim leaves room for them.
constexpr int PAUSES = 50;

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
        roomy.game_sessions.resize(roomy.game_sessions.size() - PAUSES - 10);
        c.push_back({"NoTrim", roomy, Typical()});
        c.push_back({"OneTrimmed", Full(), Typical()});
        GameSessionData huge = Typical();
        huge.game_data = std::string(6000000, 'z');  // 12 MB of UTF-16 on its own
        c.push_back({"AloneTooLarge", Full(), huge});
        return c;
    }();
    return cases;
}

// The plain algorithm, as the size rule is written, on the records a launch read.
std::string BaselinePause(ReportSessionsData& cache, const GameSessionData& added) {
    cache.game_sessions.push_back(added);
    std::string text = Bench::KelvoSerialization::ToJson(cache);
    while (Platform::Utf16ByteCount(text) > LIMIT) {
        cache.game_sessions.erase(cache.game_sessions.begin());
        text = Bench::KelvoSerialization::ToJson(cache);
    }
    return text;
}
std::string Baseline(ReportSessionsData cache, const GameSessionData& added) { return BaselinePause(cache, added); }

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

// What a launch leaves for each side, from the same file text: our cache taken over from
// the text, the plain algorithm's records read from it.
SessionCache LoadedOurs(const std::string& stored) { return *SessionCache::OfOwnText(std::string(stored)); }
ReportSessionsData LoadedBaseline(const std::string& stored) {
    return *Bench::KelvoSerialization::FromJson<ReportSessionsData>(stored);
}

// Throughput is counted on the cache as it was before the pauses, the same for both sides,
// so the ratio of throughputs is the inverse ratio of times.
void Memory(benchmark::State& state, const Case& c, bool ours) {
    const std::string stored = Bench::KelvoSerialization::ToJson(c.cache);
    SessionCache cache = ours ? LoadedOurs(stored) : SessionCache();
    ReportSessionsData records = ours ? ReportSessionsData() : LoadedBaseline(stored);
    for (auto _ : state) {
        if (ours) {
            benchmark::DoNotOptimize(Ours(cache, c.added).data());
        } else {
            benchmark::DoNotOptimize(BaselinePause(records, c.added).data());
        }
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(stored.size()));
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

// Writes the file a launch finds; `cold` then drops its pages from the page cache, so the
// read that follows comes from the disk.
bool PlaceStoredFile(benchmark::State& state, const std::string& stored, bool cold) {
    if (const auto written = Disk().WriteAllText(FilePath(), stored); !written) {
        state.SkipWithError(written.error.c_str());
        return false;
    }
    if (!cold) return true;
    const int fd = ::open(FilePath().c_str(), O_RDONLY | O_CLOEXEC);
    const bool dropped = fd >= 0 && ::fsync(fd) == 0 && ::posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED) == 0;
    if (fd >= 0) ::close(fd);
    if (!dropped) state.SkipWithError("the cache's file could not be dropped from the page cache");
    return dropped;
}

// The first pause after launch: the cache's file is read and the cache built from it
// before the session is added and the file written again. Its floor reads the same file
// and writes what the pause writes.
void FirstPause(benchmark::State& state, const Case& c, bool ours, bool cold) {
    const auto stored = Bench::KelvoSerialization::ToJson(c.cache);
    const auto expected = ours ? std::string() : Baseline(c.cache, c.added);
    for (auto _ : state) {
        state.PauseTiming();
        if (!PlaceStoredFile(state, stored, cold)) break;
        state.ResumeTiming();
        auto read = Disk().Read(FilePath(), SessionCache::ROOM);
        if (!read) {
            state.SkipWithError("the cache's file does not read");
            break;
        }
        if (!ours) {
            benchmark::DoNotOptimize(read.bytes.data());
            if (const auto written = Disk().WriteAllText(FilePath(), expected); !written) {
                state.SkipWithError(written.error.c_str());
                break;
            }
            continue;
        }
        auto cache = SessionCache::Read(std::move(read.bytes));
        if (!cache) {
            state.SkipWithError("the cache's file does not load");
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

// Also after launch: the cache taken over from its file's text, not rebuilt; and pause
// after pause, as the in-memory cases carry their state.
bool SameBytes() {
    for (const auto& c : Cases()) {
        SessionCache cache(c.cache);
        auto launched = SessionCache::OfOwnText(Bench::KelvoSerialization::ToJson(c.cache));
        const auto expected = Baseline(c.cache, c.added);
        if (Ours(cache, c.added) != expected || !launched || Ours(*launched, c.added) != expected) {
            std::fprintf(stderr, "%s: ours and the baseline differ\n", c.name);
            return false;
        }
        if (std::string_view(c.name) == "AloneTooLarge") continue;
        const auto stored = Bench::KelvoSerialization::ToJson(c.cache);
        SessionCache ours = LoadedOurs(stored);
        ReportSessionsData records = LoadedBaseline(stored);
        for (int pause = 0; pause < 3; ++pause) {
            if (Ours(ours, c.added) != BaselinePause(records, c.added)) {
                std::fprintf(stderr, "%s: ours and the baseline differ at pause %d in a row\n", c.name, pause + 1);
                return false;
            }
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
        // The plain algorithm needs minutes for AloneTooLarge, and after it the cache is
        // empty: one pause from the loaded state says enough, on both sides.
        const bool slow = name == "AloneTooLarge";
        for (const bool ours : {false, true}) {
            benchmark::RegisterBenchmark(("Memory" + name + (ours ? "/ours" : "/baseline")).c_str(),
                                         [&c, ours](benchmark::State& s) { Memory(s, c, ours); })
                ->Unit(benchmark::kMillisecond)
                ->UseRealTime()
                ->Iterations(slow ? 1 : PAUSES);
        }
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
            for (const bool cold : {false, true}) {
                const std::string first = std::string("FirstPause") + (cold ? "Cold" : "Warm") + name;
                for (const bool ours : {false, true}) {
                    benchmark::RegisterBenchmark(
                        (first + (ours ? "/ours" : "/baseline")).c_str(),
                        [&c, ours, cold](benchmark::State& s) { FirstPause(s, c, ours, cold); })
                        ->Unit(benchmark::kMillisecond)
                        ->UseRealTime()
                        ->Iterations(30);
                }
            }
        }
    }
    Bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
