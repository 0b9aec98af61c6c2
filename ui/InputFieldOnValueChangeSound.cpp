/*
 * Ties the input field's change signal to a sound, played through the audio source that the object
 * has or gets on first use.
 */
#include "ui/InputFieldOnValueChangeSound.h"

#include "platform/toolkit/InputField.h"
#include "ui/CachedAudioSource.h"

namespace Kelvo::Framework::UI {

Platform::AudioSource& InputFieldOnValueChangeSound::cachedAudioSource() {
    return CachedAudioSource(_cachedAudioSource, gameObject());
}

void InputFieldOnValueChangeSound::KeySouund() {
    auto& source = cachedAudioSource();
    source.SetClip(audioClip);
    source.Play();
}

void InputFieldOnValueChangeSound::OnCreated() {
    // The handler uses this object, so its connection is kept as a member; without an input field
    // nothing is connected.
    if (auto* field = gameObject().GetComponent<Platform::Toolkit::InputField>())
        _listener = field->onValueChanged.Connect([this](const std::string&) { KeySouund(); });
}

}  // namespace Kelvo::Framework::UI
