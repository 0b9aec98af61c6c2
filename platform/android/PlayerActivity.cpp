/*
 * Looks up the current engine's device on each call, so a replaced device is found next time,
 * while an Activity already handed out keeps its old pointer.
 */
#include "platform/android/PlayerActivity.h"

#include "platform/android/AndroidBridge.h"
#include "platform/android/AndroidException.h"
#include "platform/engine/Engine.h"

namespace Platform::Android {

Activity PlayerActivity::currentActivity() { return Activity(Device()); }

AndroidDevice& PlayerActivity::Device() {
    auto* engine = Engine::CurrentOrNull();
    if (engine == nullptr) throw AndroidException("No running engine: the Android bridge has no activity");
    return AndroidBridge::Of(*engine).device();
}

}  // namespace Platform::Android
