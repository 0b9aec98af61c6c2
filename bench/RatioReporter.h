#pragma once

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace Bench {

// The console report, followed by each "<case>/ours" throughput as a multiple of its
// "<case>/baseline" from the same run: machines differ, ratios travel.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    // With repetitions, the median stands for the case.
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            const auto rate = run.counters.find("bytes_per_second");
            if (run.error_occurred || rate == run.counters.end()) {
                continue;
            }
            // Cases timed in real time carry a "/real_time" suffix; pair them by their own name.
            std::string name = run.run_name.str();
            if (const auto suffix = name.rfind("/real_time"); suffix != std::string::npos) name.erase(suffix);
            if (run.run_type == Run::RT_Iteration) {
                _rates.try_emplace(name, rate->second.value);
            } else if (run.aggregate_name == "median") {
                _rates[name] = rate->second.value;
            }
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
