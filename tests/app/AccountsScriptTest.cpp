// The main job's account road as a script plays it, headless, against the reference
// service: a new player registers, recovers the password and logs in with the new one.
#include "app/HeadlessPlayer.h"
#include "app/Script.h"
#include "core/PimApp.h"
#include "platform/engine/Engine.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"
#include "support/service/LocalService.h"
#include "web/PimComunications.h"

#include <gtest/gtest.h>

using Kelvo::Framework::Managers::PimApp;
using Kelvo::Framework::Managers::PimComunications;

TEST(AccountsScript, RegistersRecoversAndLogsInWithTheNewPassword) {
    Testing::LocalService service;  // made first, so that it goes last
    Testing::TempDir data;
    Platform::Engine engine{Platform::EngineConfig{data.path(), Platform::Resources::DefaultRoot()}};
    Testing::LogCapture log{engine.log()};
    engine.system().systemLanguage = Platform::SystemLanguage::English;
    auto settings = PimComunications::Settings();
    settings.developmentHost = settings.productionHost = service.Host();
    settings.probeUrl = service.ProbeUrl();
    settings.appToken = Testing::LocalService::TOKEN;
    settings.caFile = service.CaFile();
    PimComunications::UseSettings(settings);
    const auto text = engine.resources().LoadText("scripts/accounts");
    ASSERT_TRUE(text);
    EXPECT_EQ(PlayHeadless(engine, {Script::Parse(*text), std::nullopt, 0.0}), 0);
    EXPECT_EQ(PimApp::playerData().username, "Lucía");
    EXPECT_NE(PimApp::playerData().id, "0");
    for (const auto& line : log.Lines()) EXPECT_NE(line.level, Platform::LogLevel::Error) << line.text;
}
