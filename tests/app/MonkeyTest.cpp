// The monkey drives the whole app headless, from the first scene on, with the parental
// gate on, the maker's apps installed on the fake device and the reference service
// answering. Several seeds here; scripts/monkey.sh plays longer runs.
#include "Monkey.h"
#include "app/AppRoad.h"
#include "app/HeadlessPlayer.h"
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

constexpr long EVENTS = 100000;

class MonkeyRun {
public:
    Testing::LocalService service;
    Testing::AppResources resources;
    Testing::TempDir data;
    Engine engine{EngineConfig{data.path(), resources.path()}};
    NullInput& input = UseHeadlessDevices(engine);
    NullUrlOpener& browser = UrlHandler::Of(engine).SetOpener(std::make_unique<NullUrlOpener>(engine.log()));
    std::vector<std::string> hostCalls;

    explicit MonkeyRun(std::uint32_t seed) : monkey(engine, input, seed, [this] { return WaysOut(); }) {
        HostPage::Of(engine).SetBridge([this](std::string_view function) { hostCalls.emplace_back(function); });
    }

    Monkey::Report Run(long events) {
        AppRoad road(engine);
        auto report = monkey.Run(events);
        engine.Quit();
        engine.Step(FRAME);
        return report;
    }

private:
    std::vector<std::string> WaysOut() {
        std::vector<std::string> out;
        for (const auto& url : browser.opened()) out.push_back("address " + url);
        for (const auto& package :
             dynamic_cast<Android::FakeAndroidDevice&>(Android::AndroidBridge::Of(engine).device()).launched())
            out.push_back("app " + package);
        for (const auto& call : hostCalls) out.push_back("hosting page " + call);
        return out;
    }

    Monkey monkey;
};

void Print(std::uint32_t seed, const Monkey::Report& report) {
    std::cout << "Monkey seed " << seed << ": " << report.events << " events in " << report.frames << " frames, "
              << report.gateOpenings << " parental gate openings, " << report.gateLockouts << " lockouts\n  screens:";
    for (const auto& screen : report.screens) std::cout << " [" << screen << "]";
    std::cout << "\n  findings: " << report.findings.size() << "\n";
    for (const auto& finding : report.findings) std::cout << "    " << finding << "\n";
}

void Check(std::uint32_t seed, long events) {
    MonkeyRun run(seed);
    const auto report = run.Run(events);
    Print(seed, report);
    EXPECT_GE(report.events, events);
    EXPECT_THAT(report.findings, ::testing::IsEmpty());
    EXPECT_THAT(report.screens, ::testing::IsSupersetOf({"scene First", "scene Game", "parental gate: question"}));
}

}  // namespace

class MonkeySeed : public ::testing::TestWithParam<std::uint32_t> {};

TEST_P(MonkeySeed, FindsNoWayOutNoErrorAndNoPanelThatStaysOpen) { Check(GetParam(), EVENTS); }

INSTANTIATE_TEST_SUITE_P(Seeds, MonkeySeed, ::testing::Values(1u, 2u, 3u));

// scripts/monkey.sh: PIM_MONKEY_SEED and PIM_MONKEY_EVENTS choose the run.
TEST(MonkeyLongRun, FromTheEnvironment) {
    const char* seed = std::getenv("PIM_MONKEY_SEED");
    const char* events = std::getenv("PIM_MONKEY_EVENTS");
    if (seed == nullptr || events == nullptr) GTEST_SKIP() << "PIM_MONKEY_SEED and PIM_MONKEY_EVENTS are not set";
    Check(static_cast<std::uint32_t>(std::stoul(seed)), std::stol(events));
}
