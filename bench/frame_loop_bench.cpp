// The engine's frame loop against the least such a loop can cost, in one run: N
// behaviours whose per-frame notification does an increment against a plain loop of
// virtual calls on N heap objects doing the same, and N frame tasks that wait a frame
// each time against a bare loop resuming N coroutines with frames as big as a task's.
// The cost per behaviour or task of a frame is printed as a multiple of the baseline's.
// On a shared machine, pinned to one core, run
//   frame_loop_bench --benchmark_repetitions=10 --benchmark_enable_random_interleaving=true
//                    --benchmark_report_aggregates_only=true
#include "RatioReporter.h"
#include "platform/engine/Engine.h"

#include <benchmark/benchmark.h>

#include <coroutine>
#include <cstdint>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace Platform;

// Objects per parent in the scene: a tree of some depth, as scenes are.
constexpr int CHILDREN = 10;

class Counting : public Behaviour {
public:
    void OnFrame() override { ++frames; }
    std::uint64_t frames = 0;
};

void BehavioursOurs(benchmark::State& state) {
    const auto count = static_cast<int>(state.range(0));
    Engine engine;
    {
        auto scope = engine.Construct();
        GameObject* parent = nullptr;
        for (int i = 0; i < count; ++i) {
            if (i % CHILDREN == 0) parent = &engine.CreateObject("Group");
            engine.CreateObject("Item", parent).AddComponent<Counting>();
        }
    }
    engine.Step(0.0f);  // the behaviours' scene start
    for (auto _ : state) engine.Step(1.0f / 60.0f);
    state.SetItemsProcessed(state.iterations() * count);
}

}  // namespace

// Outside the anonymous namespace, so that the compiler cannot know every type behind
// the pointers, and without GCC's guess of the likely one: each call stays a virtual
// call, as the engine's are.
namespace PlainLoop {

struct Ticking {
    Ticking() = default;
    Ticking(const Ticking&) = delete;
    Ticking& operator=(const Ticking&) = delete;
    virtual ~Ticking() = default;
    virtual void Tick() = 0;
};

struct CountingTicks : Ticking {
    void Tick() override { ++frames; }
    std::uint64_t frames = 0;
};

}  // namespace PlainLoop

namespace {

#if defined(__GNUC__) && !defined(__clang__)
__attribute__((optimize("no-devirtualize-speculatively")))
#endif
void BehavioursBaseline(benchmark::State& state) {
    const auto count = static_cast<int>(state.range(0));
    std::vector<std::unique_ptr<PlainLoop::Ticking>> items;
    for (int i = 0; i < count; ++i) items.push_back(std::make_unique<PlainLoop::CountingTicks>());
    for (auto _ : state) {
        for (const auto& item : items) item->Tick();
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * count);
}

Task CountFrames(std::uint64_t& frames) {
    for (;;) {
        ++frames;
        co_await NextFrame{};
    }
}

void TasksOurs(benchmark::State& state) {
    const auto count = static_cast<int>(state.range(0));
    Engine engine;
    auto& owner = engine.CreateObject("Tasks").AddComponent<Behaviour>();
    std::vector<std::uint64_t> frames(static_cast<std::size_t>(count));
    for (auto& f : frames) (void)owner.StartTask(CountFrames(f));
    for (auto _ : state) engine.Step(1.0f / 60.0f);
    state.SetItemsProcessed(state.iterations() * count);
}

// The least a coroutine that waits can be: suspended always, resumed by hand. Its frame
// is as big as a task's (a promise of the same size), so that both loops walk the same
// amount of memory.
struct Bare {
    struct promise_type {
        alignas(Task::promise_type) unsigned char room[sizeof(Task::promise_type)];
        Bare get_return_object() noexcept { return Bare{std::coroutine_handle<promise_type>::from_promise(*this)}; }
        std::suspend_always initial_suspend() const noexcept { return {}; }
        std::suspend_always final_suspend() const noexcept { return {}; }
        void return_void() const noexcept {}
        void unhandled_exception() const noexcept {}
    };
    std::coroutine_handle<promise_type> handle;
};

Bare CountResumes(std::uint64_t& frames) {
    for (;;) {
        ++frames;
        co_await std::suspend_always{};
    }
}

void TasksBaseline(benchmark::State& state) {
    const auto count = static_cast<int>(state.range(0));
    std::vector<std::uint64_t> frames(static_cast<std::size_t>(count));
    std::vector<std::coroutine_handle<>> handles;
    for (auto& f : frames) handles.push_back(CountResumes(f).handle);
    for (auto _ : state)
        for (auto h : handles) h.resume();
    state.SetItemsProcessed(state.iterations() * count);
    for (auto h : handles) h.destroy();
}

// The console report, then each case's time per item as a multiple of its baseline's.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs)
            if (const auto rate = Bench::CaseRate(run, "items_per_second"))
                _rates[run.run_name.function_name + "/" + run.run_name.args] = *rate;
    }

    void Finalize() override {
        ConsoleReporter::Finalize();
        for (const char* kind : {"Behaviours", "Tasks"}) {
            for (const int n : {1000, 10000}) {
                const auto ours = _rates.find(std::string(kind) + "/ours/" + std::to_string(n));
                const auto base = _rates.find(std::string(kind) + "/baseline/" + std::to_string(n));
                if (ours == _rates.end() || base == _rates.end()) continue;
                char line[200];
                std::snprintf(line, sizeof line, "%-10s %5d: ours %6.2f ns each, baseline %6.2f ns: %5.2fx\n", kind, n,
                              1e9 / ours->second, 1e9 / base->second, base->second / ours->second);
                GetOutputStream() << line;
            }
        }
    }

private:
    std::map<std::string, double> _rates;
};

}  // namespace

BENCHMARK(BehavioursOurs)->Name("Behaviours/ours")->Arg(1000)->Arg(10000);
BENCHMARK(BehavioursBaseline)->Name("Behaviours/baseline")->Arg(1000)->Arg(10000);
BENCHMARK(TasksOurs)->Name("Tasks/ours")->Arg(1000)->Arg(10000);
BENCHMARK(TasksBaseline)->Name("Tasks/baseline")->Arg(1000)->Arg(10000);

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
