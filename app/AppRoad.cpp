/*
 * Registers both scenes, loads the first, and then logs the player, platform, version and time.
 * Every later console line is copied to the engine log.
 */
#include "app/AppRoad.h"

#include "app/FirstScene.h"
#include "app/GameScene.h"
#include "core/PimApp.h"
#include "core/PimDebug.h"
#include "platform/engine/Engine.h"

using Kelvo::Framework::Managers::PimApp;
using Kelvo::Framework::Managers::PimDebug;

AppRoad::AppRoad(Platform::Engine& engine) : _engine(engine) {
    engine.RegisterScene(FIRST_SCENE, "First", PimAppContent::BuildFirstScene);
    GameScene::Register(engine);
    engine.LoadScene(FIRST_SCENE);
    engine.log().Info("Player: " + PimApp::playerData().id + " (" + PimApp::userName() + "), platform " +
                      PimApp::OperativeSystem() + ", " + PimApp::VERSION_INFO);
    engine.log().Info("Now: " + PimApp::DateTimeToPHPString(engine.clock().Now()));
    engine.log().Info("Splash playing");
    // Connected last, so console lines added before this point are not copied. Without a console
    // the connection stays unset.
    if (auto* console = PimDebug::Instance())
        _console =
            console->lineAdded.Connect([&engine](const std::string& line) { engine.log().Info("Console: " + line); });
}

bool AppRoad::inGame() const { return _engine.activeScene().name() == GameScene::NAME; }
