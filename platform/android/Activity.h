/*
 * Forwards calls to one AndroidDevice held by plain pointer and not owned, so that device must
 * outlive the Activity and any PackageManager it hands out.
 */
#pragma once

#include "platform/android/AndroidDevice.h"
#include "platform/android/PackageManager.h"

#include <string>

namespace Platform::Android {

// The app's running activity, under its Android names.
class Activity {
public:
    explicit Activity(AndroidDevice& device) : _device(&device) {}

    [[nodiscard]] PackageManager getPackageManager() const { return PackageManager(*_device); }
    [[nodiscard]] std::string getPackageName() const { return _device->PackageName(); }
    void startActivity(const Intent& intent) const { _device->StartActivity(intent); }

private:
    AndroidDevice* _device;
};

}  // namespace Platform::Android
