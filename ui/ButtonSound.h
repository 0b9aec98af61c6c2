#pragma once

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"
#include "platform/toolkit/EventHandlers.h"

#include <memory>

namespace Kelvo::Framework::UI {

// Plays a click, after `delay` seconds, when its control is pressed while the control
// itself is interactable.
class ButtonSound : public Platform::Behaviour, public Platform::Toolkit::IPointerDownHandler {
public:
    std::shared_ptr<Platform::AudioClip> audioClip;
    float volume = 1.0f;
    float delay = 0.0f;

    [[nodiscard]] Platform::AudioSource& cachedAudioSource();
    void OnPointerDown(Platform::Toolkit::PointerEventData& eventData) override;

private:
    Platform::Ref<Platform::AudioSource> _cachedAudioSource;
};

}  // namespace Kelvo::Framework::UI
