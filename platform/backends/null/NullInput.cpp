/*
 * Hands the queued events over in order, behind those already listed.
 */
#include "platform/backends/null/NullInput.h"

namespace Platform {

void NullInput::Poll(std::vector<InputEvent>& events) {
    events.insert(events.end(), _queued.begin(), _queued.end());
    _queued.clear();
}

}  // namespace Platform
