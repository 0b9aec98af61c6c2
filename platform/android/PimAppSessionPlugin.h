#pragma once

#include <optional>
#include <string>

namespace Platform::Android {

// The maker's plugin class kelvo.com.pimapp.PimApp: keeps the active session's text
// across app runs. A fresh instance per call, as the plugin is meant to be used.
class PimAppSessionPlugin {
public:
    // The text last stored, also by an earlier run; none when nothing was stored.
    [[nodiscard]] std::optional<std::string> getActiveSessionInfo() const;
    void setActiveSessionInfo(const std::string& info) const;
};

}  // namespace Platform::Android
