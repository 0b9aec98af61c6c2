#pragma once

#include "platform/animation/Animation.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Transform.h"
#include "platform/input/Camera.h"

// A behaviour that looks its object's components up once and keeps them; a kept one that
// has been destroyed is looked up again on the next read.
class OptimizedSceneObject : public Platform::Behaviour {
public:
    [[nodiscard]] Platform::Transform& cachedTransform() const;
    // The first animation on the object or its active descendants.
    [[nodiscard]] Platform::Animation* cachedAnimation();
    // The object's audio source; one is added when it has none.
    [[nodiscard]] Platform::AudioSource& cachedAudio();
    [[nodiscard]] Platform::Camera* cachedCamera();

private:
    Platform::Ref<Platform::Animation> _cachedAnimation;
    Platform::Ref<Platform::AudioSource> _cachedAudio;
    Platform::Ref<Platform::Camera> _cachedCamera;
};
