/*
 * Loads the first scene and steps the engine by hand, one sixtieth of a second at a time, until
 * the splash reports that it is done or engine time reaches 30 seconds. Log messages are printed
 * by a sink that is added before the scene loads, so messages from building the scene are shown
 * too.
 */
#include "app/PlaySplash.h"

#include "app/FirstScene.h"
#include "core/KelvoSerialization.h"
#include "core/PimApp.h"
#include "platform/engine/Engine.h"
#include "ui/PimAppUI.h"

#include <cstdio>

using Kelvo::Framework::Managers::PimApp;
using Kelvo::Framework::UI::PimAppUI;
using Kelvo::Framework::Utils::KelvoSerialization;

bool PlaySplash(Platform::Engine& engine) {
    auto sink = engine.log().AddSink([&engine](Platform::LogLevel level, std::string_view text) {
        // A string_view need not end in a null character, so its length is passed with the
        // pointer.
        std::printf("[%7.2f s] %-7s %.*s\n", engine.time().unscaledTime, Platform::LogLevelName(level).data(),
                    static_cast<int>(text.size()), text.data());
    });
    engine.RegisterScene(0, "First", PimAppContent::BuildFirstScene);
    engine.LoadScene(0);
    engine.log().Info("Player: " + PimApp::playerData().id + " (" + PimApp::userName() + "), platform " +
                      PimApp::OperativeSystem() + ", " + PimApp::VERSION_INFO);
    engine.log().Info("Now: " + PimApp::DateTimeToPHPString(engine.clock().Now()));
    engine.log().Info("Player record: " + KelvoSerialization::ToJson(PimApp::playerData()));
    const auto* splash = PimAppUI::Instance()->splashScreen.Get();
    engine.log().Info("Splash playing");
    // A splash that is not active when the scene starts never ends; do not wait for ever.
    while (splash != nullptr && !splash->donePlaying && engine.time().time < 30.0) engine.Step(1.0f / 60.0f);
    // The loop can end in three ways: no splash, a finished splash, or the time limit. Only the
    // second gives true, so the flag is tested again here.
    const bool done = splash != nullptr && splash->donePlaying;
    if (done) {
        engine.log().Info("Splash done after " + std::to_string(engine.time().time) + " s");
    } else {
        engine.log().Error("The splash did not finish");
    }
    return done;
}
