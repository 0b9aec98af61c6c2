#pragma once

#include "platform/android/ApplicationInfo.h"
#include "platform/android/Intent.h"

#include <optional>
#include <string>
#include <vector>

namespace Platform::Android {

// The device behind the Android bridge: what the activity, its package manager and the
// maker's plugin answer. A failing call throws AndroidException.
class AndroidDevice {
public:
    virtual ~AndroidDevice() = default;

    // This app's own package name.
    [[nodiscard]] virtual std::string PackageName() const = 0;
    [[nodiscard]] virtual std::vector<ApplicationInfo> InstalledApplications(int flags) const = 0;
    [[nodiscard]] virtual std::string ApplicationLabel(const ApplicationInfo& info) const = 0;
    // The icon as an encoded image file (PNG or JPEG bytes).
    [[nodiscard]] virtual std::string ApplicationIcon(const ApplicationInfo& info) const = 0;
    // None for a package that has no launchable activity.
    [[nodiscard]] virtual std::optional<Intent> LaunchIntentForPackage(const std::string& packageName) const = 0;
    virtual void StartActivity(const Intent& intent) = 0;

    // The maker's plugin keeps one text, the active session, across runs; none when
    // nothing was stored.
    [[nodiscard]] virtual std::optional<std::string> ActiveSessionInfo() const = 0;
    virtual void SetActiveSessionInfo(const std::string& info) = 0;
};

}  // namespace Platform::Android
