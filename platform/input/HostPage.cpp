/*
 * Forwards calls to the bridge; an empty std::function is skipped, since invoking it would throw.
 */
#include "platform/input/HostPage.h"

#include "platform/engine/Engine.h"

namespace Platform {

HostPage& HostPage::Of(Engine& engine) { return engine.services().Get<HostPage>(); }

void HostPage::Call(std::string_view function) const {
    if (_bridge) _bridge(function);
}

}  // namespace Platform
