#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"

#include <vector>

class SoundObject;

// Holds every sound object below it, so record panels switch in one call.
class SoundObjectsManager : public Platform::Behaviour {
public:
    std::vector<Platform::Ref<SoundObject>> soundObjects;

    void EnableRecording();
    void DisableRecording();
    void OnSceneStart() override;
};
