#pragma once

#include "platform/math/Vector3.h"

namespace Platform {

// Local placement of a scene object relative to its parent. The hierarchy itself
// (parent, children, sibling order) lives on GameObject.
struct Transform {
    Vector3 localPosition{};
    Vector3 localEulerAngles{};  // degrees, applied z, then x, then y
    Vector3 localScale = Vector3::One();
};

}  // namespace Platform
