#pragma once

#include "platform/animation/AnimationClip.h"

#include <memory>
#include <string>

namespace Platform {

// One clip of an Animation under a name, with its own play time. Enabled states are
// advanced every frame and written into the pose.
struct AnimationState {
    std::string name;
    std::shared_ptr<AnimationClip> clip;
    float time = 0.0f;
    float speed = 1.0f;
    bool enabled = false;

    [[nodiscard]] float length() const noexcept { return clip ? clip->length() : 0.0f; }
};

}  // namespace Platform
