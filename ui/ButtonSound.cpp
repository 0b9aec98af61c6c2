#include "ui/ButtonSound.h"

#include "platform/ui/Selectable.h"
#include "ui/CachedAudioSource.h"

namespace Kelvo::Framework::UI {

Platform::AudioSource& ButtonSound::cachedAudioSource() { return CachedAudioSource(_cachedAudioSource, gameObject()); }

void ButtonSound::OnPointerDown(Platform::UI::PointerEventData&) {
    const auto* selectable = gameObject().GetComponent<Platform::UI::Selectable>();
    if (selectable == nullptr || !selectable->interactable) return;
    auto& source = cachedAudioSource();
    source.SetVolume(volume);
    source.SetClip(audioClip);
    source.PlayDelayed(delay);
}

}  // namespace Kelvo::Framework::UI
