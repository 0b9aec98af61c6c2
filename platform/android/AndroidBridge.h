#pragma once

#include "platform/android/AndroidDevice.h"

#include <memory>

namespace Platform {
class Engine;
}

namespace Platform::Android {

// An engine's way to the device behind the Android bridge. Off Android the default is a
// FakeAndroidDevice described by $PIMAPP_ANDROID_DEVICE or the resource folder's
// description; a host (the desktop player, a test) may put another in its place.
class AndroidBridge {
public:
    explicit AndroidBridge(Engine& engine);

    [[nodiscard]] static AndroidBridge& Of(Engine& engine);

    template <class T>
    T& SetDevice(std::unique_ptr<T> device) {
        T& ref = *device;
        _device = std::move(device);
        return ref;
    }
    [[nodiscard]] AndroidDevice& device() const noexcept { return *_device; }

private:
    std::unique_ptr<AndroidDevice> _device;
};

}  // namespace Platform::Android
