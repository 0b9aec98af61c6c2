#pragma once

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace Bench {

// The value of `counter` in a run that stands for its case (a run alone, or the median of
// its repetitions), or nothing.
inline std::optional<double> CaseRate(const benchmark::BenchmarkReporter::Run& run, const char* counter) {
    const auto rate = run.counters.find(counter);
    const bool standsForCase =
        run.run_type == benchmark::BenchmarkReporter::Run::RT_Iteration ||
        (run.run_type == benchmark::BenchmarkReporter::Run::RT_Aggregate && run.aggregate_name == "median");
    if (!standsForCase || run.error_occurred || rate == run.counters.end()) return std::nullopt;
    return rate->second.value;
}

// The console report, followed by each "<case>/ours" throughput as a multiple of its
// "<case>/baseline" from the same run: machines differ, ratios travel.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    // With repetitions, the median stands for the case.
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            const auto rate = CaseRate(run, "bytes_per_second");
            if (!rate) continue;
            // Cases timed in real time carry a "/real_time" suffix; pair them by their own name.
            std::string name = run.run_name.str();
            if (const auto suffix = name.rfind("/real_time"); suffix != std::string::npos) name.erase(suffix);
            _rates[name] = *rate;
        }
    }

    void Finalize() override {
        ConsoleReporter::Finalize();
        for (const auto& [name, rate] : _rates) {
            const std::string::size_type slash = name.rfind("/ours");
            const auto baseline = _rates.find(name.substr(0, slash) + "/baseline");
            if (slash == std::string::npos || baseline == _rates.end()) {
                continue;
            }
            char line[160];
            std::snprintf(line, sizeof line, "%-20s ours %8.1f MB/s  baseline %8.1f MB/s  ratio %5.2fx\n",
                          name.substr(0, slash).c_str(), rate / 1e6, baseline->second / 1e6, rate / baseline->second);
            GetOutputStream() << line;
        }
    }

private:
    std::map<std::string, double> _rates;
};

}  // namespace Bench
