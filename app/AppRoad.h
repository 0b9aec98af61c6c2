#pragma once

#include "platform/signal/Connection.h"

namespace Platform {
class Engine;
}

// The app from its first scene on: the splash, the app manager's start-up road (the
// version check, the account panels, the trophies), and the game's scene once the start-up
// has initialized the platform layer. The console's lines go to the engine log too
// ("Console: ..."), so that a run's printout shows the whole road.
class AppRoad {
public:
    explicit AppRoad(Platform::Engine& engine);
    // Whether the game's scene has taken over from the first one.
    [[nodiscard]] bool inGame() const;

    static constexpr int FIRST_SCENE = 0;

private:
    Platform::Engine& _engine;
    Platform::Connection _console;
};
