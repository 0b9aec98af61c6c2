/*
 * The component getters search the object only while their Ref is empty, so a search that found
 * nothing is repeated on the next call.
 */
#include "game/OptimizedSceneObject.h"

#include "platform/engine/GameObject.h"

using namespace Platform;

Transform& OptimizedSceneObject::cachedTransform() const { return gameObject().transform(); }

Animation* OptimizedSceneObject::cachedAnimation() {
    if (!_cachedAnimation) _cachedAnimation = gameObject().GetComponentInChildren<Animation>();
    return _cachedAnimation.Get();
}

AudioSource& OptimizedSceneObject::cachedAudio() {
    // Adding a missing source is what lets this return a reference, where the animation and camera
    // getters may return null.
    if (!_cachedAudio) {
        AudioSource* found = gameObject().GetComponent<AudioSource>();
        _cachedAudio = found != nullptr ? found : &gameObject().AddComponent<AudioSource>();
    }
    return *_cachedAudio;
}

Camera* OptimizedSceneObject::cachedCamera() {
    if (!_cachedCamera) _cachedCamera = gameObject().GetComponent<Camera>();
    return _cachedCamera.Get();
}
