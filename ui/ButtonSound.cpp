/*
 * Plays a click on press through the object's audio source, which other components on the same
 * object may use too; volume and clip are therefore set again before each play.
 */
#include "ui/ButtonSound.h"

#include "platform/toolkit/Selectable.h"
#include "ui/CachedAudioSource.h"

namespace Kelvo::Framework::UI {

Platform::AudioSource& ButtonSound::cachedAudioSource() { return CachedAudioSource(_cachedAudioSource, gameObject()); }

void ButtonSound::OnPointerDown(Platform::Toolkit::PointerEventData&) {
    const auto* selectable = gameObject().GetComponent<Platform::Toolkit::Selectable>();
    if (selectable == nullptr || !selectable->interactable) return;
    auto& source = cachedAudioSource();
    source.SetVolume(volume);
    source.SetClip(audioClip);
    source.PlayDelayed(delay);
}

}  // namespace Kelvo::Framework::UI
