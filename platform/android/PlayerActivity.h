#pragma once

#include "platform/android/Activity.h"

namespace Platform::Android {

// The engine's player activity class: where the bridge finds the running activity.
class PlayerActivity {
public:
    // The activity of the current engine's device; throws AndroidException without an engine.
    [[nodiscard]] static Activity currentActivity();
    [[nodiscard]] static AndroidDevice& Device();
};

}  // namespace Platform::Android
