#pragma once

#include "platform/audio/AudioSource.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"

namespace Kelvo::Framework::UI {

// The audio source of `object`, looked up once and kept in `cache`; added to the object
// the first time when it has none.
inline Platform::AudioSource& CachedAudioSource(Platform::Ref<Platform::AudioSource>& cache,
                                                Platform::GameObject& object) {
    if (!cache) {
        auto* source = object.GetComponent<Platform::AudioSource>();
        cache = source != nullptr ? source : &object.AddComponent<Platform::AudioSource>();
    }
    return *cache;
}

}  // namespace Kelvo::Framework::UI
