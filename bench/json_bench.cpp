// KelvoSerialization against nlohmann::ordered_json on the same records, in one run:
// a session cache at its 10485760-byte (UTF-16) limit written and read, and a login
// reply read. Throughput counts the bytes of the JSON text. On a shared machine, run
//   json_bench --benchmark_repetitions=9 --benchmark_enable_random_interleaving=true
//              --benchmark_report_aggregates_only=true
// so that both sides of a ratio see the same noise.
#include "NlohmannRecords.h"
#include "RatioReporter.h"
#include "SessionCorpus.h"

#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

using Bench::KelvoSerialization;
using namespace Kelvo::Framework::Web;

const ReportSessionsData& Cache() {
    static const ReportSessionsData cache = Bench::FullSessionCache();
    return cache;
}

const std::string& CacheText() {
    static const std::string text = KelvoSerialization::ToJson(Cache());
    return text;
}

const std::string& LoginText() {
    static const std::string text = Bench::LoginReply();
    return text;
}

void CountBytes(benchmark::State& state, const std::string& text) {
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

// Freeing what a read built is the record's cost, not the reader's, and with glibc it
// is dominated by heap consolidation; both sides free their result untimed.
template <class Read>
void TimeReads(benchmark::State& state, Read read) {
    for (auto _ : state) {
        auto record = read();
        benchmark::DoNotOptimize(record);
        state.PauseTiming();
        record = {};
        state.ResumeTiming();
    }
}

void WriteCacheOurs(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(KelvoSerialization::ToJson(Cache()));
    }
    CountBytes(state, CacheText());
}

void WriteCacheBaseline(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(Bench::Nlohmann::Write(Cache()));
    }
    CountBytes(state, CacheText());
}

void ReadCacheOurs(benchmark::State& state) {
    TimeReads(state, [] { return KelvoSerialization::FromJson<ReportSessionsData>(CacheText()); });
    CountBytes(state, CacheText());
}

void ReadCacheBaseline(benchmark::State& state) {
    TimeReads(state, [] { return Bench::Nlohmann::ReadReport(CacheText()); });
    CountBytes(state, CacheText());
}

// A reply this small is freed within the timing: pausing would cost more than it.
void ReadLoginOurs(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(KelvoSerialization::FromJson<UserLoginData>(LoginText()));
    }
    CountBytes(state, LoginText());
}

void ReadLoginBaseline(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(Bench::Nlohmann::ReadLogin(LoginText()));
    }
    CountBytes(state, LoginText());
}

// Both sides must mean the same records, or the race is not fair.
bool BaselineAgrees() {
    return Bench::Nlohmann::Write(Cache()) == CacheText() && Bench::Nlohmann::ReadReport(CacheText()) == Cache() &&
           Bench::Nlohmann::ReadLogin(LoginText()) == KelvoSerialization::FromJson<UserLoginData>(LoginText());
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    if (!BaselineAgrees()) {
        std::fprintf(stderr, "nlohmann and ours disagree on the records\n");
        return 1;
    }
    std::printf("session cache: %zu sessions, %zu bytes of JSON, %zu UTF-16 bytes; login reply %zu bytes\n",
                Cache().game_sessions.size(), CacheText().size(), Bench::Utf16Bytes(CacheText()), LoginText().size());
    benchmark::RegisterBenchmark("WriteSessionCache/ours", WriteCacheOurs)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("WriteSessionCache/baseline", WriteCacheBaseline)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("ReadSessionCache/ours", ReadCacheOurs)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("ReadSessionCache/baseline", ReadCacheBaseline)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("ReadLoginReply/ours", ReadLoginOurs);
    benchmark::RegisterBenchmark("ReadLoginReply/baseline", ReadLoginBaseline);
    Bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
