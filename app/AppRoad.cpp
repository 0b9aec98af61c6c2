#include "app/AppRoad.h"

#include "app/FirstScene.h"
#include "app/GameScene.h"
#include "core/PimApp.h"
#include "platform/engine/Engine.h"
#include "ui/PimAppUI.h"

#include <cstdio>

using Kelvo::Framework::Managers::PimApp;
using Kelvo::Framework::UI::PimAppUI;

AppRoad::AppRoad(Platform::Engine& engine) : _engine(engine) {
    engine.RegisterScene(FIRST_SCENE, "First", PimAppContent::BuildFirstScene);
    GameScene::Register(engine);
    engine.LoadScene(FIRST_SCENE);
    engine.log().Info("Player: " + PimApp::playerData().id + " (" + PimApp::userName() + "), platform " +
                      PimApp::OperativeSystem() + ", " + PimApp::VERSION_INFO);
    engine.log().Info("Now: " + PimApp::DateTimeToPHPString(engine.clock().Now()));
    if (auto* root = PimAppUI::Instance()) _splash = root->splashScreen.Get();
    engine.log().Info("Splash playing");
    _poll = engine.AddFramePoller([this] { Poll(); });
}

void AppRoad::Poll() {
    const bool done = _splash && _splash->donePlaying;
    if (!done && _engine.time().time < SPLASH_LIMIT) return;
    if (done) {
        char seconds[32];
        std::snprintf(seconds, sizeof seconds, "%.2f", _engine.time().time);
        _engine.log().Info(std::string("Splash done after ") + seconds + " s");
    } else {
        _engine.log().Error("The splash did not finish");
    }
    _poll.Disconnect();
    _inGame = true;
    _engine.LoadScene(GameScene::BUILD_INDEX);
}
