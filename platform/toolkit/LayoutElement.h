#pragma once

#include "platform/engine/Component.h"

namespace Platform::Toolkit {

// What a layout group should make of this object: the height it prefers (negative: keep
// the height its rectangle has), or to be left where it is.
class LayoutElement : public Component {
public:
    float preferredHeight = -1.0f;
    bool ignoreLayout = false;
};

}  // namespace Platform::Toolkit
