// Frame time of the game's scene drawn by SDL's software renderer into a 1280x720 window
// on SDL's offscreen driver, as the app's window draws without a GPU: the engine's step,
// the draw list, its drawing and the present. Taps keep the scene busy (creatures
// wiggling, sprites flipping, sparkles flying, sounds mixing). The baseline in the same
// run is the least a frame can cost there: clearing, one full-screen picture, the present.
// Run it on one core: taskset -c 2 build/bench/bench/render_bench. The app plays from a
// data folder of its own, made for the run, so nothing a run of the app left (a stored
// player's panel) stands between the splash and the game.
#include "app/AppRoad.h"
#include "app/GameContent.h"
#include "app/HeadlessPlayer.h"
#include "platform/backends/null/NullInput.h"
#include "platform/backends/sdl/SdlFonts.h"
#include "platform/backends/sdl/SdlRenderer.h"
#include "platform/backends/sdl/SdlWindow.h"
#include "platform/engine/Engine.h"
#include "platform/render/SceneDrawing.h"
#include "platform/render/TextureStore.h"
#include "platform/widgets/Widget.h"
#include "web/PimComunications.h"

#include <benchmark/benchmark.h>

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace Platform;
using Clock = std::chrono::steady_clock;
using Kelvo::Framework::Managers::PimComunications;

constexpr int WIDTH = 1280;
constexpr int HEIGHT = 720;
constexpr int FRAMES = 3600;  // a minute at 60 Hz
constexpr int TAP_EVERY = 20;
// Game time for the start-up to reach the game's scene (offline, it takes the splash's five seconds).
constexpr double WARM_UP_LIMIT = 60.0;

struct Percentiles {
    double median = 0.0;
    double p99 = 0.0;
};
std::map<std::string, Percentiles> results;

// An empty data folder for the run, gone with it.
struct DataFolder {
    std::filesystem::path path;
    DataFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "render_bench-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) {
            std::perror("render_bench: mkdtemp");
            std::exit(1);
        }
        path = pattern;
    }
    DataFolder(const DataFolder&) = delete;
    DataFolder& operator=(const DataFolder&) = delete;
    ~DataFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
};
DataFolder* data = nullptr;
bool warmUpFailed = false;

EngineConfig FreshEngine() { return EngineConfig{data->path, Resources::DefaultRoot()}; }

// A 1280x720 window on the offscreen driver with SDL's software renderer, and our drawing
// on it.
struct WindowTarget {
    std::unique_ptr<SdlWindow> window;
    std::unique_ptr<SdlFonts> fonts;
    std::unique_ptr<SdlRenderer> drawing;
    explicit WindowTarget(Log& log) : fonts(std::make_unique<SdlFonts>(SdlFonts::DefaultPath(), log)) {
        std::string whyNot;
        window = SdlWindow::Open("render_bench", WIDTH, HEIGHT, whyNot);
        if (window == nullptr) {
            std::fprintf(stderr, "no window: %s\n", whyNot.c_str());
            std::exit(1);
        }
        drawing = std::make_unique<SdlRenderer>(window->renderer(), *fonts);
    }
    WindowTarget(const WindowTarget&) = delete;
    WindowTarget& operator=(const WindowTarget&) = delete;
    ~WindowTarget() {
        drawing.reset();
        window.reset();
    }
    void Draw(const DrawList& list) {
        drawing->Draw(list, window->ViewportFor(list.screenSize));
        window->Present();
    }
};

template <class Frame>
void Measure(benchmark::State& state, const std::string& name, Frame frame) {
    std::vector<double> ms;
    ms.reserve(FRAMES);
    for (auto _ : state) {
        const auto start = Clock::now();
        frame();
        const std::chrono::duration<double> took = Clock::now() - start;
        state.SetIterationTime(took.count());
        ms.push_back(took.count() * 1000.0);
    }
    std::sort(ms.begin(), ms.end());
    Percentiles p{ms[ms.size() / 2], ms[std::min(ms.size() - 1, ms.size() * 99 / 100)]};
    state.counters["median_ms"] = p.median;
    state.counters["p99_ms"] = p.p99;
    results[name] = p;
}

void BM_FullScreenPicture(benchmark::State& state) {
    Engine engine(FreshEngine());
    auto quiet = engine.log().AddSink([](LogLevel, std::string_view) {});
    WindowTarget target(engine.log());
    DrawList list;
    DrawQuad quad;
    quad.corners = {Vector2{0, 0}, Vector2{WIDTH, 0}, Vector2{WIDTH, HEIGHT}, Vector2{0, HEIGHT}};
    quad.texture = TextureStore::Of(engine).Get("sprites/picture");
    quad.uv = {{0.0f, 0.0f}, {0.5f, 1.0f}};  // the picture's first screen, as the game shows it
    list.commands.emplace_back(quad);
    Measure(state, "baseline", [&] { target.Draw(list); });
}

void BM_GameFrame(benchmark::State& state) {
    Engine engine(FreshEngine());
    auto quiet = engine.log().AddSink([](LogLevel, std::string_view) {});
    NullInput& input = UseHeadlessDevices(engine);
    // Without the service, so that the game follows the splash whatever runs on this machine.
    PimComunications::UseSettings(PimComunications::Settings().Offline());
    AppRoad road(engine);
    WindowTarget target(engine.log());
    while (!road.inGame() || engine.time().unscaledTime < 7.0) {
        if (engine.time().unscaledTime > WARM_UP_LIMIT) {
            state.SkipWithError("the game's scene did not load within 60 s of game time");
            warmUpFailed = true;
            engine.Quit();
            return;
        }
        engine.Step(FRAME);
    }
    int frame = 0;
    std::size_t next = 0;
    Measure(state, "game", [&] {
        // A finger on the next creature every third of a second, lifted two frames later.
        if (frame % TAP_EVERY == 0) {
            const auto& creature = GameContent::SOUND_OBJECTS[next++ % 3];
            if (const auto* o = engine.Find("Scroll View/Picture/" + std::string(creature.name)))
                input.TouchDown(0, o->GetComponent<Widget>()->screenCenter());
        } else if (frame % TAP_EVERY == 2) {
            input.TouchUp(0, {});
        }
        ++frame;
        engine.Step(FRAME);
        target.Draw(DrawScene(engine));
    });
    engine.Quit();
}

class FrameReporter : public benchmark::ConsoleReporter {
public:
    void Finalize() override {
        ConsoleReporter::Finalize();
        const auto game = results.find("game");
        const auto base = results.find("baseline");
        if (game == results.end() || base == results.end()) return;
        char line[240];
        std::snprintf(line, sizeof line,
                      "game frame at %dx%d with its present, software renderer: median %.2f ms, p99 %.2f ms "
                      "(%.1fx and %.1fx a bare full-screen picture: %.2f / %.2f ms)\n",
                      WIDTH, HEIGHT, game->second.median, game->second.p99, game->second.median / base->second.median,
                      game->second.p99 / base->second.p99, base->second.median, base->second.p99);
        GetOutputStream() << line;
    }
};

}  // namespace

BENCHMARK(BM_FullScreenPicture)->Iterations(FRAMES)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GameFrame)->Iterations(FRAMES)->UseManualTime()->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);  // the same window whether or not a display is there
    // SDL would turn SIGINT and SIGTERM into a quit event that nobody here reads.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    DataFolder folder;
    data = &folder;
    FrameReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return warmUpFailed ? 1 : 0;
}
