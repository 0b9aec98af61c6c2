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
// "<case>/baseline" from the same run, beside each side's time per iteration: machines
// differ, ratios travel.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    // With repetitions, the median stands for the case.
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            const auto rate = CaseRate(run, "bytes_per_second");
            if (!rate) continue;
            // Cases with a fixed count or timed in real time carry "/iterations:<n>" and
            // "/real_time" suffixes; pair them by their own name.
            std::string name = run.run_name.str();
            for (const char* suffix : {"/real_time", "/iterations:"})
                if (const auto at = name.find(suffix); at != std::string::npos) name.erase(at);
            _rates[name] = *rate;
            _seconds[name] = run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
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
            const std::string base = name.substr(0, slash);
            char line[240];
            std::snprintf(line, sizeof line,
                          "%-28s ours %8.1f MB/s %10.4f ms  baseline %8.1f MB/s %10.4f ms  ratio %6.2fx\n",
                          base.c_str(), rate / 1e6, _seconds[name] * 1e3, baseline->second / 1e6,
                          _seconds[base + "/baseline"] * 1e3, rate / baseline->second);
            GetOutputStream() << line;
        }
    }

private:
    std::map<std::string, double> _rates;
    std::map<std::string, double> _seconds;  // a run's real time per iteration
};

}  // namespace Bench
