#pragma once

#include "platform/android/ApplicationInfo.h"
#include "platform/android/PackageManager.h"

#include <string>

namespace Platform::Android {

// The maker's plugin class mx.kelvo.pimapp.gamesicons.PimAppAndroidPlugin: facts about
// installed apps that the package manager alone does not give in a usable form.
class PimAppAndroidPlugin {
public:
    [[nodiscard]] static bool isSystem(const ApplicationInfo& info) {
        return (info.flags & ApplicationInfo::FLAG_SYSTEM) != 0;
    }
    // The app's icon as an encoded image file, for the engine's image loader.
    [[nodiscard]] static std::string getIcon(const PackageManager& packageManager, const ApplicationInfo& info) {
        return packageManager.getApplicationIcon(info);
    }
};

}  // namespace Platform::Android
