#pragma once

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"
#include "platform/signal/Connection.h"

#include <memory>

namespace Kelvo::Framework::UI {

// Plays a key sound for every change of the input field on its object.
class InputFieldOnValueChangeSound : public Platform::Behaviour {
public:
    std::shared_ptr<Platform::AudioClip> audioClip;

    [[nodiscard]] Platform::AudioSource& cachedAudioSource();
    void KeySouund();
    void OnCreated() override;

private:
    Platform::Ref<Platform::AudioSource> _cachedAudioSource;
    Platform::Connection _listener;
};

}  // namespace Kelvo::Framework::UI
