/*
 * Gives an engine's bridge a fake device built on that engine's storage, log and resources, and
 * finds the bridge through the engine's services.
 */
#include "platform/android/AndroidBridge.h"

#include "platform/android/FakeAndroidDevice.h"
#include "platform/engine/Engine.h"

namespace Platform::Android {

AndroidBridge::AndroidBridge(Engine& engine)
    : _device(std::make_unique<FakeAndroidDevice>(engine.storage(), engine.log(),
                                                  FakeAndroidDevice::DefaultDescriptionPath(engine.resources()))) {}

AndroidBridge& AndroidBridge::Of(Engine& engine) { return engine.services().Get<AndroidBridge>(); }

}  // namespace Platform::Android
