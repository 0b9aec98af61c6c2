/*
 * Polls the sound object each frame and shows its capture state, rather than being told of
 * changes. ShowCapture runs its own clock from the first frame that sees a capture, and
 * ShowMicrophone keeps the last device answer between checks.
 */
#include "game/RecordFeedback.h"

#include "game/SoundObject.h"
#include "platform/engine/Engine.h"
#include "platform/microphone/Microphone.h"

#include <cmath>
#include <numbers>

using namespace Platform;

void RecordFeedback::OnFrame() {
    if (!soundObject) return;
    ShowCapture(soundObject->IsCapturing());
    if (mark) {
        // SoundObject starts with the sample as its recorded clip, so only a different clip counts
        // as a recording.
        const auto& recorded = soundObject->recordedAudioClip;
        mark->SetActive(recorded && recorded != soundObject->sampleRecordingSound);
    }
    ShowMicrophone();
}

void RecordFeedback::ShowCapture(bool capturing) {
    const double now = engine().time().time;
    if (!capturing) {
        _captureStart = -1.0;
    } else if (_captureStart < 0.0) {
        _captureStart = now;
    }
    const double elapsed = capturing ? now - _captureStart : 0.0;
    if (ring) {
        ring->SetActive(capturing);
        // Runs from 0 to 1 and back, starting at 0: at 1.5 pulses a second the ring first peaks at
        // 1.18 times its size after 1/3 s.
        const auto beat =
            static_cast<float>(0.5 - 0.5 * std::cos(2.0 * std::numbers::pi * PULSES_PER_SECOND * elapsed));
        const float scale = 1.0f + PULSE_GROWTH * beat;
        ring->transform().localScale = {scale, scale, 1.0f};
    }
    if (countdown) {
        // The capture lasts the monitor's delay and the orchestra voice's length.
        const auto& voice = soundObject->orchestralSound;
        const double total = SoundObject::RECORDING_MONITOR_DELAY + (voice ? voice->length() : 0.0f);
        // Rounded up: a 4 s voice makes 4.3 s in all, so with 2.5 s gone 1.8 s are left and the
        // text shows 2.
        const double left = std::ceil(total - elapsed - TIME_TOLERANCE);
        countdown->text = capturing ? "<color=" + countdownColour + "><b>" +
                                          std::to_string(static_cast<int>(std::max(1.0, left))) + "</b></color>"
                                    : std::string();
    }
}

void RecordFeedback::ShowMicrophone() {
    if (!recordButton || !recordButton->gameObject().activeInHierarchy()) return;
    const double now = engine().time().unscaledTime;
    if (now >= _nextDeviceCheck) {
        _microphone = !Microphone::Of(engine()).devices().empty();
        _nextDeviceCheck = now + DEVICE_CHECK_SECONDS;
    }
    recordButton->SetSpriteName(_microphone ? recordFace : noMicrophoneFace);
}
