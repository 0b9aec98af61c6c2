/*
 * Plays a picture object's sound with its animations, and records a voice onto it. A click goes
 * through Activate, which stops what ran before, chooses a clip, plays it and leaves a timed
 * Deactivate behind. A record press starts RecordTask, a coroutine that waits out the orchestra
 * voice's length, stores the capture and presses the playback button. Both paths use one audio
 * source, and OnFrame follows it to stop the sprite and move the time bar.
 */
#include "game/SoundObject.h"

#include "core/RunScoped.h"
#include "game/AnimatedSprite.h"
#include "game/PickingManager.h"
#include "game/RecPanel.h"
#include "platform/engine/Engine.h"
#include "platform/microphone/Microphone.h"

#include <algorithm>
#include <charconv>
#include <utility>

using namespace Platform;
using Kelvo::Framework::Utils::RunScoped;

namespace {

// One flag shared by the sound objects, since RunScoped is asked by type and not by object.
struct NoMicrophoneSaid {
    bool said = false;
};

// Shortest text that reads back as the same float: 2 -> "2", 1.5 -> "1.5".
std::string Decimal(float value) {
    char buffer[32];
    // to_chars writes no terminating zero, so the string's end is taken from result.ptr.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

}  // namespace

void SoundObject::OnCreated() {
    Receive("OnClick", [this] { OnClick(); });
}

void SoundObject::OnSceneStart() {
    animations.clear();
    for (Animation* a : gameObject().GetComponentsInChildren<Animation>()) animations.emplace_back(a);
    animDorrin = gameObject().GetComponent<Animation>();
    ps = gameObject().GetComponentInChildren<ParticleSystem>();
    if (ps) ps->SetEmissionEnabled(false);
    cachedAudio().SetClip(normalSound);
    if (recPanel) recPanel->gameObject().SetActive(false);
    // Playback has the sample to play until RecordTask stores a capture.
    recordedAudioClip = sampleRecordingSound;
}

AnimatedSprite* SoundObject::animatedSprite() const { return gameObject().GetComponent<AnimatedSprite>(); }

void SoundObject::OnClick() { Activate(pick ? pick->pickingInt : static_cast<int>(EPickingMode::Normal)); }

void SoundObject::Activate(int index) {
    // A Deactivate still pending from an earlier tap would otherwise stop the new animations
    // midway; the direct call then returns the object to rest so they start over.
    CancelInvoke();
    Deactivate();
    AudioSource& audio = cachedAudio();
    switch (static_cast<EPickingMode>(index)) {
        case EPickingMode::Orquestra:
            audio.SetClip(orchestralSound);
            engine().log().Info("Play orchestra");
            break;
        case EPickingMode::Normal:
            audio.SetClip(normalSound);
            engine().log().Info("Play normal");
            break;
        case EPickingMode::Playback:
            audio.SetClip(recordedAudioClip);
            engine().log().Info("Play recording");
            break;
        default: break;
    }
    // A mode whose clip is missing falls back to the normal sound, for example playback with
    // nothing recorded and no sample.
    if (!audio.clip()) audio.SetClip(normalSound);
    audio.Play();
    if (AnimatedSprite* sprite = animatedSprite()) sprite->Play();
    if (audio.clip()) {
        PlayAnimations(audio.clip()->length());
    } else {
        engine().log().Info("este no tiene sonido");
    }
    const auto& ownClip = animDorrin ? animDorrin->clip() : nullptr;
    if (!ownClip) {
        engine().log().Info("SoundObject.Activate, no tiene animacion");
        return;
    }
    const float length = ownClip->length();
    engine().log().Info("clip length " + Decimal(length));
    // The object's own animation times the return to rest, not the sound: a 2 s clip under a 5 s
    // sound rests after 2 s. A clip of zero length gets 6 s instead.
    Invoke("Deactivate", length > 0.0f ? length : NO_ANIMATION_LENGTH_DELAY, [this] { Deactivate(); });
}

void SoundObject::Deactivate() {
    if (AnimatedSprite* sprite = animatedSprite()) sprite->Stop();
    StopAnimations();
}

void SoundObject::PlayAnimations(float /*duration*/) {
    // Each clip runs for its own length; the sound's length does not cut it short.
    for (const auto& animation : animations)
        if (animation) animation->Play();
    if (ps) {
        ps->SetEmissionEnabled(true);
        engine().log().Info("Start emission");
    }
}

void SoundObject::StopAnimations() {
    if (animDorrin) animDorrin->Stop();
    ResetToRest();
    if (ps) {
        ps->SetEmissionEnabled(false);
        engine().log().Info("Stop emission");
    }
}

void SoundObject::ResetToRest() {
    AnimationState* rest = animDorrin ? animDorrin->GetState("Default") : nullptr;
    if (rest == nullptr) {
        engine().log().Info("No hay animacion default, pero no hay problema.");
        engine().log().Info(animDorrin ? "Animation '" + gameObject().name() + "' has no state named \"Default\""
                                       : "'" + gameObject().name() + "' has no animation of its own");
        return;
    }
    // Enabled just long enough for Sample to apply the first frame of "Default"; disabled again so
    // that it does not play on.
    rest->time = 0.0f;
    rest->enabled = true;
    animDorrin->Sample();
    rest->enabled = false;
}

void SoundObject::EnableRecording() {
    if (!recPanel) return;
    recPanel->gameObject().SetActive(true);
    if (recPanel->timeSlider) recPanel->timeSlider->gameObject().SetActive(false);
}

void SoundObject::DisableRecording() {
    if (recPanel) recPanel->gameObject().SetActive(false);
}

void SoundObject::Record() {
    engine().log().Info("SoundObjecr.Record");
    // One capture at a time on the one microphone: a second one would end the first
    // (its clip silent from then on) and both would press the playback button.
    const auto busy = engine().FindObjectsOfType<SoundObject>();
    // The task handle covers the monitor delay as well, when `recording` is still false.
    if (recording || std::any_of(busy.begin(), busy.end(), [](const SoundObject* s) { return s->IsCapturing(); })) {
        Refuse();
        return;
    }
    _recordTask = StartTask(RecordTask());
}

void SoundObject::Refuse() {
    if (refusedSound) cachedAudio().PlayOneShot(refusedSound);
}

Task SoundObject::RecordTask() {
    if (!orchestralSound) {
        engine().log().Error("SoundObject.Record: '" + gameObject().name() +
                             "' has no orchestra voice to time the recording");
        co_return;
    }
    const float d = orchestralSound->length();
    engine().log().Info("SoundObject.Record: " + gameObject().name() + " records for " + Decimal(d) + " s");
    PlayAnimations(d);
    Invoke("Deactivate", d, [this] { Deactivate(); });
    // This raw pointer serves only up to the first wait; afterwards the Refs are tested again, as
    // the panel may have gone meanwhile.
    Slider* timeSlider = recPanel ? recPanel->timeSlider.Get() : nullptr;
    if (timeSlider != nullptr) {
        timeSlider->SetValue(0.0f);
        timeSlider->gameObject().SetActive(true);
    }
    Microphone& microphone = Microphone::Of(engine());
    const auto devices = microphone.devices();
    if (devices.empty()) {
        Refuse();
        // Said once: a child pressing on and on would fill the log.
        if (!std::exchange(RunScoped<NoMicrophoneSaid>().said, true))
            engine().log().Error("SoundObject.Record: no microphone");
        co_return;
    }
    auto capture = microphone.Start(devices.front(), false, static_cast<int>(d), RECORDING_FREQUENCY);
    if (!capture) co_return;
    AudioSource& audio = cachedAudio();
    audio.SetClip(capture);
    co_await Seconds{RECORDING_MONITOR_DELAY};
    // Played muted: the source's running time is what moves the time bar in OnFrame.
    audio.Play();
    audio.SetVolume(0.0f);
    recording = true;
    // For a 4 s voice `recording` is true from about 0.3 s to 4.3 s after the capture starts.
    co_await Seconds{d};
    if (recPanel && recPanel->timeSlider) recPanel->timeSlider->gameObject().SetActive(false);
    recording = false;
    recordedAudioClip = capture;  // not the source's clip: a tap meanwhile may have swapped it
    // Found by its name in the scene. The clip is stored before this, so that playback finds the
    // new recording.
    if (GameObject* playback = engine().Find("04 Playback")) playback->SendMessage("OnClick");
    audio.SetVolume(1.0f);
}

void SoundObject::OnFrame() {
    AudioSource& audio = cachedAudio();
    if (!audio.IsPlaying()) {
        if (AnimatedSprite* sprite = animatedSprite()) sprite->Stop();
        return;
    }
    // A fraction of the clip: 1 s into 4 s shows 0.25.
    if (recPanel && recPanel->timeSlider && audio.clip())
        recPanel->timeSlider->SetValue(audio.time() / audio.clip()->length());
}
