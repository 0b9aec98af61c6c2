#pragma once

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"
#include "ui/KeyframeCurve.h"

#include <memory>

namespace Kelvo::Framework::UI {

// A screen of the platform layer: it opens with a springy scale-up and closes with a
// springy scale-down, each with its sound. Concrete panels fill the three hooks.
// Its object is expected to be active when the scene loads; the start step hides it.
class PanelBase : public Platform::Behaviour {
public:
    static constexpr float SHOW_DURATION = 0.5f;
    static constexpr float HIDE_DURATION = 0.5f;

    bool startsHidden = true;
    std::shared_ptr<Platform::AudioClip> showAudioCLip;
    std::shared_ptr<Platform::AudioClip> hideAudioClip;

    // Scale over normalised time, shared by every panel.
    [[nodiscard]] static const KeyframeCurve& showCurve();
    [[nodiscard]] static const KeyframeCurve& hideCurve();

    // The audio source of the panel's object, added the first time when it has none.
    [[nodiscard]] Platform::AudioSource& cachedAudioSource();

    // Opens after `delay` seconds, from scale 0; also restarts an open panel.
    void Show(float delay);
    // Plays the hide sound at once and closes; the object is inactive at the end.
    void Hide();

    virtual void OnStart() {}
    virtual void OnShow() {}
    virtual void OnHide() {}

    // The start step: OnStart, then hidden or opened as startsHidden says.
    void OnSceneStart() override;

private:
    Platform::Task ShowTask(float duration, float delay);
    Platform::Task HideTask(float duration);
    void SetScale(float scale);

    Platform::Ref<Platform::AudioSource> _cachedAudioSource;
};

}  // namespace Kelvo::Framework::UI
