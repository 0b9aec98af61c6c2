#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"
#include "platform/widgets/SpriteWidget.h"
#include "platform/widgets/WidgetLabel.h"

#include <string>

class SoundObject;

// What a child sees of a sound object's recording. While its capture runs a red ring
// pulses around the record button and a countdown shows the whole seconds left; a sound
// object that holds a recording of its own carries a mark; without a microphone the
// record button shows a crossed-out microphone (the device list is asked once a second,
// and only while the button is shown).
class RecordFeedback : public Platform::Behaviour {
public:
    Platform::Ref<SoundObject> soundObject;
    Platform::Ref<Platform::GameObject> ring;
    Platform::Ref<Platform::WidgetLabel> countdown;
    Platform::Ref<Platform::GameObject> mark;
    Platform::Ref<Platform::SpriteWidget> recordButton;
    std::string recordFace = "rec";
    std::string noMicrophoneFace = "rec_off";
    std::string countdownColour = "#FFFFFF";

    void OnFrame() override;

    static constexpr float PULSES_PER_SECOND = 1.5f;
    static constexpr float PULSE_GROWTH = 0.18f;
    static constexpr double DEVICE_CHECK_SECONDS = 1.0;

private:
    void ShowCapture(bool capturing);
    void ShowMicrophone();

    double _captureStart = -1.0;
    double _nextDeviceCheck = 0.0;
    bool _microphone = true;
};
