#pragma once

#include "platform/engine/Ref.h"
#include "platform/signal/Connection.h"

namespace Platform {
class Engine;
}
namespace Kelvo::Framework::UI {
class PimAppSplash;
}

// The app from its first scene on: the app manager with the UI root plays the splash;
// once the splash has finished (or SPLASH_LIMIT seconds have passed, should it never
// finish) the game's scene loads in its place.
class AppRoad {
public:
    explicit AppRoad(Platform::Engine& engine);
    [[nodiscard]] bool inGame() const noexcept { return _inGame; }

    static constexpr int FIRST_SCENE = 0;
    static constexpr double SPLASH_LIMIT = 30.0;

private:
    void Poll();

    Platform::Engine& _engine;
    Platform::Ref<Kelvo::Framework::UI::PimAppSplash> _splash;
    bool _inGame = false;
    Platform::Connection _poll;
};
