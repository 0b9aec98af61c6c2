/*
 * Passes the session text to and from the current engine's device, looked up on each call; without
 * an engine both throw AndroidException.
 */
#include "platform/android/PimAppSessionPlugin.h"

#include "platform/android/PlayerActivity.h"

namespace Platform::Android {

std::optional<std::string> PimAppSessionPlugin::getActiveSessionInfo() const {
    return PlayerActivity::Device().ActiveSessionInfo();
}

void PimAppSessionPlugin::setActiveSessionInfo(const std::string& info) const {
    PlayerActivity::Device().SetActiveSessionInfo(info);
}

}  // namespace Platform::Android
