// Start-up of the language layer (its settings, the start language, loading that
// language's sheets, storing the last-language preference) against reading the same
// sheets raw into memory (open, read whole, close), in the same run. The preference is
// written (ending in fsync) only when it changes, so a start with the folder of an earlier
// run writes nothing and costs the same on disk as on tmpfs; the first start on a fresh
// folder writes it, and is measured on tmpfs and on disk apart.
// Beside them, the sheets' XML read from memory: into its trees alone, and into tables.
#include "localization/KelvoLanguage.h"
#include "localization/LanguageFileReader.h"
#include "platform/engine/Engine.h"
#include "platform/json/Json.h"
#include "platform/storage/FileReader.h"
#include "platform/xml/XmlDocument.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <linux/magic.h>
#include <map>
#include <optional>
#include <string>
#include <sys/vfs.h>
#include <unistd.h>
#include <vector>

namespace {

using Kelvo::Framework::Localization::KelvoLanguage;
namespace fs = std::filesystem;

constexpr const char* BASELINE = "BM_RawReadSheets";

// Every sheet the settings name, in English: the files the layer reads for its texts.
std::vector<fs::path> SheetFiles() {
    const auto languages = Platform::Resources::DefaultRoot() / "Languages";
    const auto text =
        Platform::Resources(Platform::Resources::DefaultRoot()).LoadText("Languages/KelvoLocalizationSettings");
    std::vector<fs::path> files;
    if (!text) return files;
    if (auto settings = Platform::Json::TryRead<Kelvo::Framework::Localization::KelvoLocalizationSettings>(*text))
        for (const auto& sheet : settings->sheetTitles.value_or(std::vector<std::string>{}))
            files.push_back(languages / ("EN_" + sheet + ".xml"));
    return files;
}

// A case needs the sheets the settings name: without any it is skipped, saying why.
template <class Sheets>
bool SkippedWithoutSheets(benchmark::State& state, const Sheets& sheets) {
    if (!sheets.empty()) return false;
    state.SkipWithError("no sheets named by the settings");
    return true;
}

bool IsTmpfs(const fs::path& folder) {
    struct statfs fs {};
    return ::statfs(folder.c_str(), &fs) == 0 && fs.f_type == TMPFS_MAGIC;
}

// A data folder of its own under `parent`, removed at the end.
class ScratchDir {
public:
    explicit ScratchDir(const fs::path& parent, int round = 0)
        : _path(parent / ("pimapp-bench-" + std::to_string(::getpid()) + "-" + std::to_string(round))) {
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

void BM_RawReadSheets(benchmark::State& state) {
    const auto files = SheetFiles();
    if (SkippedWithoutSheets(state, files)) return;
    for (auto _ : state) {
        for (const auto& file : files) {
            std::string text;
            const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
            char buffer[64 * 1024];
            for (ssize_t n; fd >= 0 && (n = ::read(fd, buffer, sizeof buffer)) > 0;)
                text.append(buffer, static_cast<std::size_t>(n));
            if (fd >= 0) ::close(fd);
            benchmark::DoNotOptimize(text.data());
        }
    }
    state.counters["sheets"] = static_cast<double>(files.size());
}

// The sheets' texts, read once.
std::vector<std::string> SheetTexts() {
    std::vector<std::string> documents;
    for (const auto& file : SheetFiles())
        if (auto read = Platform::FileReader::ReadAll(file)) documents.push_back(std::move(read.bytes));
    return documents;
}

// The XML alone: each sheet, already in memory, read into its tree.
void BM_ReadSheetsXml(benchmark::State& state) {
    const auto documents = SheetTexts();
    if (SkippedWithoutSheets(state, documents)) return;
    for (auto _ : state) {
        for (const auto& document : documents) {
            const Platform::Xml::XmlDocument xml(document);
            benchmark::DoNotOptimize(xml.root().first_child());
        }
    }
}

// The sheets, already in memory, read into their tables.
void BM_ParseSheets(benchmark::State& state) {
    const auto documents = SheetTexts();
    if (SkippedWithoutSheets(state, documents)) return;
    for (auto _ : state) {
        for (const auto& document : documents) {
            Kelvo::Framework::Localization::LanguageSheet sheet;
            benchmark::DoNotOptimize(Kelvo::Framework::Localization::LanguageFileReader::ReadEntries(document, sheet));
            benchmark::DoNotOptimize(sheet.size());
        }
    }
}

// `onTmpfs`: the data folder in /dev/shm; else in the temporary folder, which must be on a disk.
// `firstStart`: a fresh data folder each time, so the preference is written each time; else one
// folder for every run, so only the first writes it.
void BM_Initialise(benchmark::State& state, bool onTmpfs, bool firstStart) {
    const fs::path parent = onTmpfs ? fs::path("/dev/shm") : fs::temp_directory_path();
    if (!fs::is_directory(parent) || IsTmpfs(parent) != onTmpfs) {
        state.SkipWithError(onTmpfs ? "/dev/shm is not a tmpfs" : "the temporary folder is not on a disk (set TMPDIR)");
        return;
    }
    int round = 0;
    std::optional<ScratchDir> data(std::in_place, parent, round);
    // Only the first use of the layer is timed: pausing the timer around the engine would
    // charge the timer's own system calls to the layer.
    for (auto _ : state) {
        if (firstStart) {
            data.reset();
            data.emplace(parent, ++round);
        }
        // A new engine is a new run: the layer starts uninitialised.
        Platform::Engine engine(Platform::EngineConfig{data->path(), Platform::Resources::DefaultRoot()});
        engine.system().systemLanguage = Platform::SystemLanguage::English;
        const auto start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(KelvoLanguage::CurrentLanguage());
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        if (!fs::exists(data->path() / "preferences.json")) {
            state.SkipWithError("the start stored no language preference");
            return;
        }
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
            std::snprintf(line, sizeof line, "%-40s %.1fx the raw read of the sheets\n", name.c_str(),
                          time / baseline->second);
            GetOutputStream() << line;
        }
    }

private:
    std::map<std::string, double> _times;
};

}  // namespace

BENCHMARK(BM_RawReadSheets)->UseRealTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ReadSheetsXml)->UseRealTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ParseSheets)->UseRealTime()->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Initialise, again_data_on_tmpfs, true, false)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Initialise, again_data_on_disk, false, false)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Initialise, first_start_data_on_tmpfs, true, true)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Initialise, first_start_data_on_disk, false, true)->UseManualTime()->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
