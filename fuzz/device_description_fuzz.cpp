// A fake device's description is a file a developer writes: whatever its bytes, every
// call of the device answers or fails with an AndroidException, never a crash.
#include "platform/android/AndroidException.h"
#include "platform/android/FakeAndroidDevice.h"
#include "platform/log/Log.h"
#include "platform/storage/AtomicFileWriter.h"
#include "platform/storage/Storage.h"

#include "FuzzDirectory.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>

namespace {

// An icon beside the description, for the seeds that name one.
const std::filesystem::path& Description() {
    static const auto path = [] {
        std::ofstream(Fuzzing::Directory() / "icon.png") << "not really a picture";
        return Fuzzing::Directory() / "device.json";
    }();
    return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Platform::Log log;
    static const auto quiet = log.AddSink([](Platform::LogLevel, std::string_view) {});
    static Platform::Storage storage(Fuzzing::Directory() / "data");
    if (!Platform::AtomicFileWriter().Write(Description(), std::string_view(reinterpret_cast<const char*>(data), size),
                                            0644))
        std::abort();
    Platform::Android::FakeAndroidDevice device(storage, log, Description());
    const auto attempt = [](auto&& call) {
        try {
            call();
        } catch (const Platform::Android::AndroidException&) {
        }
    };
    attempt([&] { (void)device.PackageName(); });
    attempt([&] {
        for (const auto& app : device.InstalledApplications(0)) {
            attempt([&] { (void)device.ApplicationLabel(app); });
            attempt([&] { (void)device.ApplicationIcon(app); });
            attempt([&] { (void)device.LaunchIntentForPackage(app.packageName); });
        }
    });
    return 0;
}
