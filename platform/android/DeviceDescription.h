#pragma once

#include "platform/json/JsonFields.h"

#include <string>
#include <vector>

namespace Platform::Android {

// One installed app of a fake device. `icon` is an image file, relative to the
// description file; without one the app shows the default icon. An app
// `removedDuringScan` is listed but gone when its details are asked for.
struct DescribedApplication {
    std::string packageName;
    std::string label;
    bool system = false;
    std::string icon;
    bool launchable = true;
    bool removedDuringScan = false;

    PIM_JSON_FIELDS(DescribedApplication, packageName, label, system, icon, launchable, removedDuringScan)
};

// The file that tells a fake device what it is: its own package and the installed apps.
struct DeviceDescription {
    std::string packageName = "mx.kelvo.pimapp.soundplay";
    std::vector<DescribedApplication> applications;

    PIM_JSON_FIELDS(DeviceDescription, packageName, applications)
};

}  // namespace Platform::Android
