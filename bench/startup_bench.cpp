// Start-up as a user waits for it: the app started headless and offline until its first
// game frame shows the picture's first creature, then quitting, against a bare start of the
// same executable (it prints its usage and ends: the loader, the libraries, static set-up),
// in the same run. Each side is a child process; what it costs is its CPU time (user and
// system) as the kernel counts it, so other work on the machine moves it little. A child
// that does not end cleanly fails the case.
#include "RatioReporter.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

// A data folder and the script, removed at the end. The folder is kept from start to
// start, as a player's is: only the first start writes the preferences.
struct Scratch {
    fs::path dir = fs::temp_directory_path() / ("pimapp-bench-startup-" + std::to_string(::getpid()));
    fs::path script = dir / "first-frame.txt";
    Scratch() {
        fs::create_directories(dir / "data");
        std::ofstream(script) << "wait for Scroll View/Picture/dog\nquit\n";
    }
    ~Scratch() {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
};

const Scratch& TheScratch() {
    static const Scratch scratch;
    return scratch;
}

// Runs the app with `arguments`; its CPU seconds, or a negative figure when it failed.
double ChildCpuSeconds(const std::vector<std::string>& arguments) {
    std::vector<char*> argv;
    std::string program = PIMAPP_EXECUTABLE;
    argv.push_back(program.data());
    std::vector<std::string> args = arguments;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t child = 0;
    const int spawned = posix_spawn(&child, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return -1.0;
    int status = 0;
    rusage usage{};
    if (::wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1.0;
    const auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec * 1e-6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

void Start(benchmark::State& state, bool ours) {
    const auto& scratch = TheScratch();
    ::setenv("PIMAPP_DATA_DIR", (scratch.dir / "data").c_str(), 1);
    ::setenv("PIMAPP_RESOURCES", PIMAPP_RESOURCE_DIR, 1);
    ::unsetenv("DISPLAY");
    ::unsetenv("WAYLAND_DISPLAY");
    const std::vector<std::string> arguments =
        ours ? std::vector<std::string>{"--headless", "--offline", "--script", scratch.script.string()}
             : std::vector<std::string>{"--help"};
    for (auto _ : state) {
        const double cpu = ChildCpuSeconds(arguments);
        if (cpu < 0.0) {
            state.SkipWithError(ours ? "the app did not reach its first game frame and quit cleanly"
                                     : "the bare start failed");
            return;
        }
        state.SetIterationTime(cpu);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()));  // one start an iteration
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    std::printf("CPU from start to the first game frame, against a bare start (ratio 0.50x is 2x its CPU)\n");
    // One start first, untimed: it writes the preferences a player's later starts find.
    if (ChildCpuSeconds({"--headless", "--offline", "--script", TheScratch().script.string()}) < 0.0) {
        std::fprintf(stderr, "the app does not reach its first game frame\n");
        return 1;
    }
    benchmark::RegisterBenchmark("StartToFirstGameFrame/baseline", [](benchmark::State& s) { Start(s, false); })
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->Iterations(20);
    benchmark::RegisterBenchmark("StartToFirstGameFrame/ours", [](benchmark::State& s) { Start(s, true); })
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->Iterations(10);
    Bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
