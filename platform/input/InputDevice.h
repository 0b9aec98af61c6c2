#pragma once

#include "platform/input/InputEvent.h"

#include <vector>

namespace Platform {

// The device side of input: hands over, once per frame, what happened since the last call.
class InputDevice {
public:
    virtual ~InputDevice() = default;
    virtual void Poll(std::vector<InputEvent>& events) = 0;
};

}  // namespace Platform
