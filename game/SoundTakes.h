#pragma once

#include "platform/audio/AudioClip.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"

#include <memory>
#include <vector>

class SoundObject;

// Several takes of a sound object's normal sound. After a tap that played it, it hands the
// object the next take as its normalSound, so that repeated taps do not play the identical
// clip. It belongs after the SoundObject on the object, so that a tap plays the take it was given.
class SoundTakes : public Platform::Behaviour {
public:
    Platform::Ref<SoundObject> soundObject;
    std::vector<std::shared_ptr<Platform::AudioClip>> takes;

    void OnCreated() override;

private:
    void Next();

    std::size_t _next = 1;
};
