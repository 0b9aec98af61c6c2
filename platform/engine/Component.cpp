/*
 * Reaches the transform and the engine through the game object, whose pointer must be set before
 * either call.
 */
#include "platform/engine/Component.h"

#include "platform/engine/GameObject.h"

namespace Platform {

Transform& Component::transform() const noexcept { return _gameObject->transform(); }

Engine& Component::engine() const noexcept { return _gameObject->engine(); }

}  // namespace Platform
