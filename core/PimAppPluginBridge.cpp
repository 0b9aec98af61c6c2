/*
 * Passes the active session's text to and from the Android plugin through a temporary plugin
 * object per call, keeping nothing here in between.
 */
#include "core/PimAppPluginBridge.h"

#include "platform/android/PimAppSessionPlugin.h"

namespace Kelvo::Framework::Managers {

std::optional<std::string> PimAppPluginBridge::GetLoggedUserInfo() {
    return Platform::Android::PimAppSessionPlugin{}.getActiveSessionInfo();
}

void PimAppPluginBridge::SetLoggedUserInfo(const std::string& userInfo) {
    Platform::Android::PimAppSessionPlugin{}.setActiveSessionInfo(userInfo);
}

}  // namespace Kelvo::Framework::Managers
