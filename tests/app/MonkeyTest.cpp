// The monkey drives the whole app headless, from the first scene on, with the parental
// gate on, the maker's apps installed on the fake device and the reference service
// answering. Several seeds here; scripts/monkey.sh plays longer runs.
#include "Monkey.h"
#include "app/AppRoad.h"
#include "app/HeadlessPlayer.h"
#include "core/KelvoSerialization.h"
#include "core/PimApp.h"
#include "core/PimAppPluginBridge.h"
#include "platform/android/AndroidBridge.h"
#include "platform/android/FakeAndroidDevice.h"
#include "platform/backends/null/NullInput.h"
#include "platform/backends/null/NullUrlOpener.h"
#include "platform/engine/Engine.h"
#include "platform/input/HostPage.h"
#include "platform/input/UrlHandler.h"
#include "support/AppResources.h"
#include "support/TempDir.h"
#include "support/service/LocalService.h"
#include "web/PimComunications.h"

#include <gmock/gmock.h>

#include <cstdlib>
#include <iostream>

using namespace Platform;

namespace {

// A lower bound, not an exact count: one moment of the monkey can carry several events, so Check
// compares the total with EXPECT_GE.
constexpr long EVENTS = 100000;

// How the app finds the world when it starts.
struct Start {
    // Goes into the generated test's name, so it keeps to letters and digits and differs from the
    // other starts' names; the long run also finds its start by it.
    const char* name;
    std::uint32_t seed;
    bool online;
    // The build is older than the service's catalog: the update panel opens first.
    bool olderBuild;
    // A player logged in on an earlier run: the active-session panel opens.
    bool storedSession;
};

// GoogleTest finds this by argument-dependent lookup and shows a parameter as "ReturningPlayer 2";
// without it the struct's raw bytes would be printed.
void PrintTo(const Start& start, std::ostream* out) { *out << start.name << " " << start.seed; }

// One whole app and its monkey. Members are built in the order they stand: the service and the
// folders before the engine that is given them, the engine before the devices put on it. Lambdas
// made in the constructor capture this, so a run must stay where it was made.
class MonkeyRun {
public:
    Testing::LocalService service;
    Testing::AppResources resources;
    Testing::TempDir data;
    Engine engine{EngineConfig{data.path(), resources.path()}};
    NullInput& input = UseHeadlessDevices(engine);
    NullUrlOpener& browser = UrlHandler::Of(engine).SetOpener(std::make_unique<NullUrlOpener>(engine.log()));
    std::vector<std::string> hostCalls;

    explicit MonkeyRun(const Start& start)
        : _start(start), monkey(engine, input, start.seed, [this] { return WaysOut(); }) {
        using Kelvo::Framework::Managers::PimComunications;
        auto settings = PimComunications::Settings();
        settings.developmentHost = settings.productionHost = service.Host();
        settings.probeUrl = service.ProbeUrl();
        settings.appToken = Testing::LocalService::TOKEN;
        settings.caFile = service.CaFile();
        PimComunications::UseSettings(start.online ? settings : settings.Offline());
        if (start.storedSession) {
            using Kelvo::Framework::Managers::PimApp;
            // Stored before Run steps the first frame, so that the start-up already finds the
            // player.
            Kelvo::Framework::Managers::PimAppPluginBridge::SetLoggedUserInfo(
                Kelvo::Framework::Utils::KelvoSerialization::ToJson(
                    PimApp::LoggedUserData(PimApp::PlayerData("1", "demo"), "2024-03-05 07:08:09")));
        }
        // The start-up logs its failed probes as errors while the app manager's debug is on.
        if (!start.online) monkey.expectedErrors.push_back("Internet connection error: ");
        HostPage::Of(engine).SetBridge([this](std::string_view function) { hostCalls.emplace_back(function); });
    }

    // The road stays alive through the play and through the frame after Quit. The first step comes
    // before Instance() is dereferenced, and the version is lowered before the monkey's own first
    // frame.
    Monkey::Report Run(long events) {
        AppRoad road(engine);
        engine.Step(FRAME);
        if (_start.olderBuild) Kelvo::Framework::Managers::PimApp::Instance()->buildVersion = "0.9.0";
        auto report = monkey.Run(events);
        engine.Quit();
        engine.Step(FRAME);
        return report;
    }

private:
    // Builds the complete list again at every call, grouped as addresses, then apps, then hosting
    // page calls, not by time.
    std::vector<std::string> WaysOut() {
        std::vector<std::string> out;
        for (const auto& url : browser.opened()) out.push_back("address " + url);
        // The cast to a reference throws std::bad_cast if the bridge's device is not the fake one,
        // so a wrong device can't pass for one that launched nothing.
        for (const auto& package :
             dynamic_cast<Android::FakeAndroidDevice&>(Android::AndroidBridge::Of(engine).device()).launched())
            out.push_back("app " + package);
        for (const auto& call : hostCalls) out.push_back("hosting page " + call);
        return out;
    }

    Start _start;
    Monkey monkey;
};

void Print(const Start& start, const Monkey::Report& report) {
    std::cout << "Monkey " << start.name << ", seed " << start.seed << ": " << report.events << " events in "
              << report.frames << " frames, " << report.gateOpenings << " parental gate openings, "
              << report.gateLockouts << " lockouts\n  screens:";
    for (const auto& screen : report.screens) std::cout << " [" << screen << "]";
    std::cout << "\n  findings: " << report.findings.size() << "\n";
    for (const auto& finding : report.findings) std::cout << "    " << finding << "\n";
}

// Prints before it checks, so the seed and the findings are on the output whatever the outcome.
// ASSERT macros can't be used here, as the function returns a value.
Monkey::Report Check(const Start& start, long events) {
    MonkeyRun run(start);
    auto report = run.Run(events);
    Print(start, report);
    EXPECT_GE(report.events, events);
    EXPECT_THAT(report.findings, ::testing::IsEmpty());
    return report;
}

const Start STARTS[] = {
    {"FirstStartWithAnUpdate", 1, true, true, false},
    {"ReturningPlayer", 2, true, false, true},
    {"Offline", 3, false, false, false},
};

}  // namespace

class MonkeyStart : public ::testing::TestWithParam<Start> {};

TEST_P(MonkeyStart, FindsNoWayOutNoErrorAndNoPanelLeftOpen) {
    const auto report = Check(GetParam(), EVENTS);
    // Shows that the monkey did reach the gate; without this, an empty list of findings could come
    // from a run that never got near a way out.
    EXPECT_THAT(report.screens, ::testing::Contains("parental gate: question"));
}

INSTANTIATE_TEST_SUITE_P(Seeds, MonkeyStart, ::testing::ValuesIn(STARTS),
                         [](const auto& info) { return std::string(info.param.name); });

// scripts/monkey.sh: PIM_MONKEY_SEED, PIM_MONKEY_EVENTS and PIM_MONKEY_START (one of the
// starts above; the first by default) choose the run.
TEST(MonkeyLongRun, FromTheEnvironment) {
    const char* seed = std::getenv("PIM_MONKEY_SEED");
    const char* events = std::getenv("PIM_MONKEY_EVENTS");
    if (seed == nullptr || events == nullptr) GTEST_SKIP() << "PIM_MONKEY_SEED and PIM_MONKEY_EVENTS are not set";
    const char* name = std::getenv("PIM_MONKEY_START");
    // An unset or unknown name leaves this first start in place.
    Start start = STARTS[0];
    for (const auto& known : STARTS)
        if (name != nullptr && std::string(name) == known.name) start = known;
    // Takes the place of the start's own seed. The cast keeps the low 32 bits: where unsigned long
    // has 64, 4294967297 plays as seed 1. Text that is no number makes stoul throw, which fails
    // the test.
    start.seed = static_cast<std::uint32_t>(std::stoul(seed));
    Check(start, std::stol(events));
}
