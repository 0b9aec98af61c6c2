#pragma once

#include "platform/engine/Behaviour.h"

// Moves on to the game's scene once the platform layer has finished its start-up.
class NextSceneLoader : public Platform::Behaviour {
public:
    int nextSceneIndex = 1;

    void OnSceneStart() override;

private:
    Platform::Task LoadWhenInitialized();
};
