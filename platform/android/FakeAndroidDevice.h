#pragma once

#include "platform/android/AndroidDevice.h"
#include "platform/android/DeviceDescription.h"

#include <filesystem>
#include <optional>
#include <string>

namespace Platform {
class Log;
class Resources;
class Storage;
}  // namespace Platform

namespace Platform::Android {

// The device off Android: the installed apps come from a description file (JSON, see
// DeviceDescription; the resource folder ships one with a few of the maker's apps), read
// once at first use; the plugin's active session is a file in
// the persistent data directory, so it outlives the run. Launching an app logs it and
// keeps its package name, for tests to read.
class FakeAndroidDevice : public AndroidDevice {
public:
    static constexpr const char* SESSION_FILE = "/pimapp-plugin-session.txt";

    // `description` empty: a device with no other apps.
    FakeAndroidDevice(Storage& storage, Log& log, std::filesystem::path description);

    static constexpr const char* DESCRIPTION_RESOURCE = "AndroidDevice/device";

    // $PIMAPP_ANDROID_DEVICE, else the resource DESCRIPTION_RESOURCE (.json) when the
    // resource folder has one, else none.
    [[nodiscard]] static std::filesystem::path DefaultDescriptionPath(const Resources& resources);

    [[nodiscard]] std::string PackageName() const override;
    [[nodiscard]] std::vector<ApplicationInfo> InstalledApplications(int flags) const override;
    [[nodiscard]] std::string ApplicationLabel(const ApplicationInfo& info) const override;
    [[nodiscard]] std::string ApplicationIcon(const ApplicationInfo& info) const override;
    [[nodiscard]] std::optional<Intent> LaunchIntentForPackage(const std::string& packageName) const override;
    void StartActivity(const Intent& intent) override;

    [[nodiscard]] std::optional<std::string> ActiveSessionInfo() const override;
    void SetActiveSessionInfo(const std::string& info) override;

    // The packages started, in order.
    [[nodiscard]] const std::vector<std::string>& launched() const noexcept { return _launched; }

private:
    const DeviceDescription& Description() const;
    // The app still installed under that name; NameNotFoundException otherwise.
    const DescribedApplication& Installed(const std::string& packageName) const;

    Storage& _storage;
    Log& _log;
    std::filesystem::path _descriptionPath;
    mutable std::optional<DeviceDescription> _description;
    std::vector<std::string> _launched;
};

}  // namespace Platform::Android
