// Start-up of the language layer (probing all 205 codes, loading one language's three
// sheets, storing the last-language preference) against reading the same three files raw
// into memory, in the same run. The preference write ends in fsync, so the layer is
// measured twice: with the data folder on tmpfs (the layer's own work) and on disk.
#include "localization/KelvoLanguage.h"
#include "platform/engine/Engine.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using Kelvo::Framework::Localization::KelvoLanguage;
namespace fs = std::filesystem;

constexpr const char* BASELINE = "BM_RawReadThreeSheets";

std::vector<fs::path> SheetFiles() {
    std::vector<fs::path> files;
    for (const char* sheet : {"LOGIN_PANEL", "REGISTER_PANEL", "PASSWORD_RESET_PANEL"})
        files.push_back(Platform::Resources::DefaultRoot() / "Languages" / (std::string("EN_") + sheet + ".xml"));
    return files;
}

// A data folder of its own under `parent`, removed at the end.
class ScratchDir {
public:
    explicit ScratchDir(const fs::path& parent) : _path(parent / ("pimapp-bench-" + std::to_string(::getpid()))) {
        fs::create_directories(_path);
    }
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;
    ~ScratchDir() {
        std::error_code ec;
        fs::remove_all(_path, ec);
    }
    [[nodiscard]] const fs::path& path() const noexcept { return _path; }

private:
    fs::path _path;
};

void BM_RawReadThreeSheets(benchmark::State& state) {
    const auto files = SheetFiles();
    for (auto _ : state) {
        for (const auto& file : files) {
            std::ifstream in(file, std::ios::binary);
            std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
            benchmark::DoNotOptimize(text.data());
        }
    }
}

void BM_Initialise(benchmark::State& state, const char* dataParent) {
    const fs::path parent = dataParent != nullptr ? fs::path(dataParent) : fs::temp_directory_path();
    if (!fs::is_directory(parent)) {
        state.SkipWithError("no such folder for the data");
        return;
    }
    ScratchDir data(parent);
    for (auto _ : state) {
        state.PauseTiming();
        // A new engine is a new run: the layer starts uninitialised.
        auto engine =
            std::make_unique<Platform::Engine>(Platform::EngineConfig{data.path(), Platform::Resources::DefaultRoot()});
        engine->system().systemLanguage = Platform::SystemLanguage::English;
        state.ResumeTiming();
        benchmark::DoNotOptimize(KelvoLanguage::CurrentLanguage());
        state.PauseTiming();
        engine.reset();
        state.ResumeTiming();
    }
}

// The console report, then each case's time as a multiple of the raw read's. With
// repetitions the median stands for the case, also when only aggregates are reported.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const auto& run : runs) {
            if (run.error_occurred) continue;
            if (run.run_type == Run::RT_Iteration) {
                _times.try_emplace(run.run_name.function_name, run.GetAdjustedRealTime());
            } else if (run.aggregate_name == "median") {
                _times[run.run_name.function_name] = run.GetAdjustedRealTime();
            }
        }
    }

    void Finalize() override {
        ConsoleReporter::Finalize();
        const auto baseline = _times.find(BASELINE);
        if (baseline == _times.end()) return;
        for (const auto& [name, time] : _times) {
            if (name == BASELINE) continue;
            char line[200];
            std::snprintf(line, sizeof line, "%-40s %.1fx the raw read of the three files\n", name.c_str(),
                          time / baseline->second);
            GetOutputStream() << line;
        }
    }

private:
    std::map<std::string, double> _times;
};

}  // namespace

BENCHMARK(BM_RawReadThreeSheets)->UseRealTime()->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Initialise, data_on_tmpfs, "/dev/shm")->UseRealTime()->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Initialise, data_on_disk, nullptr)->UseRealTime()->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
