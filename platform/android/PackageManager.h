#pragma once

#include "platform/android/AndroidDevice.h"

#include <optional>
#include <string>
#include <vector>

namespace Platform::Android {

// android.content.pm.PackageManager, under its Android names.
class PackageManager {
public:
    static constexpr int GET_META_DATA = 0x80;

    explicit PackageManager(AndroidDevice& device) : _device(&device) {}

    [[nodiscard]] std::vector<ApplicationInfo> getInstalledApplications(int flags) const {
        return _device->InstalledApplications(flags);
    }
    [[nodiscard]] std::string getApplicationLabel(const ApplicationInfo& info) const {
        return _device->ApplicationLabel(info);
    }
    [[nodiscard]] std::optional<Intent> getLaunchIntentForPackage(const std::string& packageName) const {
        return _device->LaunchIntentForPackage(packageName);
    }
    // Encoded image bytes; what the maker's plugin hands out as an app's icon.
    [[nodiscard]] std::string getApplicationIcon(const ApplicationInfo& info) const {
        return _device->ApplicationIcon(info);
    }

private:
    AndroidDevice* _device;
};

}  // namespace Platform::Android
