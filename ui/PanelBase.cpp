/*
 * Opens and closes a panel with tasks that scale its object along a curve. OnShow runs after the
 * delay and before the first animation step; OnHide runs after the last step, while the object is
 * still active.
 */
#include "ui/PanelBase.h"

#include "platform/engine/Engine.h"
#include "ui/CachedAudioSource.h"

namespace Kelvo::Framework::UI {

// Overshoots to 1.25, dips to 0.875 and swings to 1.0625 before it rests at 1; with a duration of
// 0.5 s the first peak comes at 0.125 s.
const KeyframeCurve& PanelBase::showCurve() {
    static const KeyframeCurve curve{{0.0f, 0.0f}, {0.25f, 1.25f}, {0.5f, 0.875f}, {0.75f, 1.0625f}, {1.0f, 1.0f}};
    return curve;
}

const KeyframeCurve& PanelBase::hideCurve() {
    static const KeyframeCurve curve{{0.0f, 1.0f}, {0.25f, 1.25f}, {0.5f, 1.25f}, {1.0f, 0.0f}};
    return curve;
}

Platform::AudioSource& PanelBase::cachedAudioSource() { return CachedAudioSource(_cachedAudioSource, gameObject()); }

void PanelBase::OnSceneStart() {
    // Comes before the deactivation, so a panel that starts hidden sets itself up while still
    // active.
    OnStart();
    gameObject().SetActive(!startsHidden);
    if (!startsHidden) Show(0.0f);
}

void PanelBase::Show(float delay) {
    // Set before the activation, so the panel does not show at its old size while the delay runs.
    SetScale(0.0f);
    gameObject().SetActive(true);
    StartTask(ShowTask(SHOW_DURATION, delay));
}

void PanelBase::Hide() {
    auto& source = cachedAudioSource();
    source.SetClip(hideAudioClip);
    source.Play();
    StartTask(HideTask(HIDE_DURATION));
}

Platform::Task PanelBase::ShowTask(float duration, float delay) {
    co_await Platform::Seconds{delay};
    auto& source = cachedAudioSource();
    source.SetClip(showAudioCLip);
    source.Play();
    OnShow();
    for (float t = 0.0f; t < duration; t += engine().time().deltaTime) {
        SetScale(showCurve().Evaluate(t / duration));
        co_await Platform::NextFrame{};
    }
    // The loop stops short of the curve's end, so the final size is set here.
    SetScale(1.0f);
}

Platform::Task PanelBase::HideTask(float duration) {
    for (float t = 0.0f; t < duration; t += engine().time().deltaTime) {
        SetScale(hideCurve().Evaluate(t / duration));
        co_await Platform::NextFrame{};
    }
    SetScale(0.0f);
    OnHide();
    gameObject().SetActive(false);
}

void PanelBase::SetScale(float scale) { transform().localScale = {scale, scale, scale}; }

}  // namespace Kelvo::Framework::UI
