#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"
#include "platform/widgets/Slider.h"

class SoundObject;

// The record panel of a sound object, two levels below it: a record button and the time
// bar shown while a recording runs.
class RecPanel : public Platform::Behaviour {
public:
    Platform::Ref<Platform::Slider> timeSlider;
    Platform::Ref<SoundObject> soundObject;

    // Bound to the panel's record button.
    void Record();
    void OnSceneStart() override;

private:
    void FindSoundObject();
};
