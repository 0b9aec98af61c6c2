#pragma once

#include "game/OptimizedSceneObject.h"
#include "platform/animation/ParticleSystem.h"
#include "platform/audio/AudioClip.h"
#include "platform/engine/TaskHandle.h"

#include <memory>
#include <vector>

class AnimatedSprite;
class PickingManager;
class RecPanel;

// One tappable thing of the picture. A tap plays the clip of the current play mode with
// all its animations, its sprite animation and its particles, and returns it to rest
// after the length of its own animation. Its record panel captures a voice onto it.
class SoundObject : public OptimizedSceneObject {
public:
    Platform::Ref<PickingManager> pick;
    Platform::Ref<RecPanel> recPanel;
    Platform::Ref<Platform::ParticleSystem> ps;
    std::vector<Platform::Ref<Platform::Animation>> animations;
    Platform::Ref<Platform::Animation> animDorrin;
    std::shared_ptr<Platform::AudioClip> normalSound;
    std::shared_ptr<Platform::AudioClip> orchestralSound;
    std::shared_ptr<Platform::AudioClip> sampleRecordingSound;
    std::shared_ptr<Platform::AudioClip> recordedAudioClip;
    // Says that a record press was refused (another capture runs, or no microphone).
    std::shared_ptr<Platform::AudioClip> refusedSound;
    bool recording = false;

    void OnClick();
    void Activate(int index);
    void Deactivate();
    void PlayAnimations(float duration);
    void StopAnimations();
    void EnableRecording();
    void DisableRecording();
    void Record();
    // From the record press to the end of the record frame task.
    [[nodiscard]] bool IsCapturing() const { return _recordTask.IsRunning(); }

    void OnCreated() override;
    void OnSceneStart() override;
    void OnFrame() override;

    static constexpr int RECORDING_FREQUENCY = 44100;
    static constexpr float RECORDING_MONITOR_DELAY = 0.3f;
    static constexpr float NO_ANIMATION_LENGTH_DELAY = 6.0f;

private:
    Platform::Task RecordTask();
    [[nodiscard]] AnimatedSprite* animatedSprite() const;
    void ResetToRest();
    void Refuse();

    Platform::TaskHandle _recordTask;
};
