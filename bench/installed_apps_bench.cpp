// The installed-app scan: a device of 300 apps, 40 of them the maker's with 192 x 192 PNG
// icons, scanned and arranged into the three recommendation slots by PluginWrapper, against
// the same work done plainly in the same run: the description read and parsed with
// nlohmann::json, the maker's apps picked, their icons read, and the three shown decoded
// with libpng. The scan runs inside one frame, so it must stay under 16 ms.
#include "PictureSamples.h"
#include "RatioReporter.h"
#include "engagement/PluginWrapper.h"
#include "platform/android/AndroidBridge.h"
#include "platform/android/FakeAndroidDevice.h"
#include "platform/engine/Engine.h"
#include "platform/graphics/PngCodec.h"
#include "platform/toolkit/Image.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using Kelvo::Framework::Managers::PluginWrapper;

// APPS / MAKER_APPS is the spacing of the maker's apps in the list, in whole numbers: 300 / 40 =
// 7. MAKER_APPS is also the count both scans must find, or their run is reported as an error.
constexpr int APPS = 300;
constexpr int MAKER_APPS = 40;
constexpr int ICON_SIDE = 192;
// Both sides share this count: ours builds this many slots, the baseline decodes this many icons.
constexpr int SLOTS = 3;

// The device's description and icons in a folder of their own, and the icons' bytes.
struct Device {
    std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("pimapp-bench-device-" + std::to_string(::getpid()));
    // Encoded PNGs in list order; while the constructor runs, the size also tells how many maker's
    // apps exist so far.
    std::vector<std::string> icons;
    std::size_t iconBytes = 0;

    Device() {
        std::filesystem::create_directories(dir / "icons");
        std::string json = R"({"packageName":"mx.kelvo.pimapp.soundplay","applications":[)";
        for (int i = 0; i < APPS; ++i) {
            // Every seventh app is the maker's until there are 40: i = 0, 7, ... 273. The
            // multiples 280, 287 and 294 also fit the spacing, so without the size check there
            // would be 43.
            const bool maker = i % (APPS / MAKER_APPS) == 0 && static_cast<int>(icons.size()) < MAKER_APPS;
            const std::string package = (maker ? "mx.kelvo.game" : "com.example.app") + std::to_string(i);
            std::string icon;
            if (maker) {
                std::string error;
                icons.push_back(
                    *Platform::PngCodec::Encode(Bench::Artwork(ICON_SIDE, static_cast<std::uint32_t>(i)), error));
                iconBytes += icons.back().size();
                icon = "icons/" + package + ".png";
                // The temporary stream closes at the end of the statement, so the icon is wholly
                // on disk before any scan reads it.
                std::ofstream(dir / icon, std::ios::binary) << icons.back();
            }
            // For i = 7 this gives package mx.kelvo.game7, label App 7, system false and icon
            // icons/mx.kelvo.game7.png. System apps have remainder 3 and the maker's remainder 0,
            // so no maker's app is a system one. Other apps get no icon key at all.
            json += (i > 0 ? "," : "") + std::string(R"({"packageName":")") + package + R"(","label":"App )" +
                    std::to_string(i) + R"(","system":)" + (i % 7 == 3 ? "true" : "false") +
                    (icon.empty() ? "" : R"(,"icon":")" + icon + "\"") + "}";
        }
        std::ofstream(dir / "device.json") << json << "]}";
    }
    ~Device() { std::filesystem::remove_all(dir); }
};

// Built on the first call and kept until the process exits, when the destructor removes the
// folder. main makes that first call, so no timing includes the encoding.
const Device& TheDevice() {
    static const Device device;
    return device;
}

void ScanOurs(benchmark::State& state) {
    const auto& device = TheDevice();
    Platform::Engine engine(Platform::EngineConfig{device.dir, device.dir});
    std::size_t found = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // A fresh device and wrapper each time: the description read and the scan both count.
        auto& bridge = Platform::Android::AndroidBridge::Of(engine);
        bridge.SetDevice(std::make_unique<Platform::Android::FakeAndroidDevice>(engine.storage(), engine.log(),
                                                                                device.dir / "device.json"));
        auto& holder = engine.CreateObject("GameRecommendations");
        auto& wrapper = holder.AddComponent<PluginWrapper>();
        for (int i = 0; i < SLOTS; ++i) {
            auto& slot = engine.CreateObject("Game " + std::to_string(i), &holder);
            auto& button = slot.AddComponent<Platform::Toolkit::Button>();
            slot.AddComponent<Platform::Toolkit::Image>();
            // The Image is not handed over here; the check after the scan reaches it through the
            // button's game object.
            wrapper.game.push_back({slot, slot.AddComponent<Platform::Toolkit::Text>(), button});
        }
        state.ResumeTiming();

        // The only call timed: the engine, slots and teardown lie outside it.
        wrapper.GetRecommendationsOffline();

        state.PauseTiming();
        found = wrapper.appData.size();
        // One slot without a texture sets found to 0, so a scan that lists all 40 apps but shows
        // too few icons still fails the check below.
        for (const auto& slot : wrapper.game)
            if (!slot.button->gameObject().GetComponent<Platform::Toolkit::Image>()->texture) found = 0;
        engine.Destroy(holder);
        engine.Step(0.0f);
        // The timer must run again before the loop comes round, because the next iteration starts
        // by pausing it.
        state.ResumeTiming();
    }
    if (found != MAKER_APPS) state.SkipWithError("the scan did not find every maker app or show an icon a slot");
    // Counts the PNG bytes of all 40 icons, not just the three shown. The baseline counts the
    // same, so the two throughputs compare as their times do.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * device.iconBytes));
}

// Stream buffer iterators copy each byte, whitespace included. A file that cannot be opened yields
// an empty string.
std::string ReadWhole(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void ScanBaseline(benchmark::State& state) {
    const auto& device = TheDevice();
    std::vector<std::uint8_t> rgba;
    std::size_t found = 0;
    for (auto _ : state) {
        const auto description = nlohmann::json::parse(ReadWhole(device.dir / "device.json"));
        std::vector<std::string> icons;
        for (const auto& app : description["applications"]) {
            const auto package = app["packageName"].get<std::string>();
            // The filter must come before the icon is read: only the maker's apps have that key,
            // and operator[] on a const json requires the key to exist.
            if (app["system"].get<bool>() || package.find(PluginWrapper::MAKER_PACKAGES) == std::string::npos ||
                package == description["packageName"].get<std::string>())
                continue;
            icons.push_back(ReadWhole(device.dir / app["icon"].get<std::string>()));
        }
        found = icons.size();
        for (std::size_t i = 0; i < SLOTS && i < icons.size(); ++i)
            if (!Bench::DecodePngDirectly(icons[i], rgba)) state.SkipWithError("libpng refused an icon");
    }
    if (found != MAKER_APPS) state.SkipWithError("the plain scan did not find every maker app");
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * device.iconBytes));
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    // Fetching iconBytes here builds the device before any benchmark runs.
    std::printf(
        "device: %d apps, %d of the maker's with %dx%d icons (%zu bytes of PNG), %d shown; frame budget 16 ms\n", APPS,
        MAKER_APPS, ICON_SIDE, ICON_SIDE, TheDevice().iconBytes, SLOTS);
    benchmark::RegisterBenchmark("InstalledAppScan/ours", ScanOurs)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("InstalledAppScan/baseline", ScanBaseline)->Unit(benchmark::kMillisecond);
    Bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
