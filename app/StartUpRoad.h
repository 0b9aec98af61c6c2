#pragma once

#include "core/PimAppRoad.h"

namespace Kelvo::Framework::Managers {

// The app manager's road, on its object: when the first scene starts, the start-up task
// (the login panel's version label, the splash, then the version check); StartUpdated;
// Initialize; and a game session for every stretch of play, closed and stored when the
// app goes to the background and when it quits without having gone there first.
class StartUpRoad final : public PimAppRoad {
public:
    static constexpr float SPLASH_WAIT = 0.25f;

    void Initialize(bool isInternetAvailable) override;
    void StartUpdated() override;

    void OnSceneStart() override;
    // The pause hook.
    void OnAppPause(bool pauseStatus) override;
    void OnAppQuit() override;

private:
    Platform::Task StartUpTask();
    // Closes the open session and appends it to the current player's session cache.
    void StoreOpenSession();

    // Since the last pause, the session is stored and none is open.
    bool _paused = false;
};

}  // namespace Kelvo::Framework::Managers
