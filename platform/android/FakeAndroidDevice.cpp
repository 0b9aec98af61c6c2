/*
 * Answers the Android bridge's calls from a JSON description and two engine services, storage and
 * log. Queries about apps go through Description(), which parses the file at first use and keeps
 * the result, so later edits to the file go unseen. Calls that need an installed app go through
 * Installed(), which throws for a missing one. The active session bypasses the description and
 * lives in storage.
 */
#include "platform/android/FakeAndroidDevice.h"

#include "platform/android/AndroidException.h"
#include "platform/json/Json.h"
#include "platform/log/Log.h"
#include "platform/storage/Resources.h"
#include "platform/storage/Storage.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace Platform::Android {

namespace {

// A transparent 1x1 PNG: what the device shows for an app without an icon of its own.
constexpr unsigned char DEFAULT_ICON[] = {
    0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48, 0x44, 0x52, 0x00,
    0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x01, 0x08, 0x06, 0x00, 0x00, 0x00, 0x1f, 0x15, 0xc4, 0x89, 0x00,
    0x00, 0x00, 0x0b, 0x49, 0x44, 0x41, 0x54, 0x78, 0x9c, 0x63, 0x60, 0x00, 0x02, 0x00, 0x00, 0x05, 0x00,
    0x01, 0x7a, 0x5e, 0xab, 0x3f, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82};

std::optional<std::string> ReadFile(const std::filesystem::path& path) {
    // Binary mode keeps image bytes unchanged. An empty file gives an empty string, not none.
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return std::move(bytes).str();
}

[[noreturn]] void NameNotFound(const std::string& packageName) {
    throw AndroidException("android.content.pm.PackageManager$NameNotFoundException: " + packageName);
}

}  // namespace

FakeAndroidDevice::FakeAndroidDevice(Storage& storage, Log& log, std::filesystem::path description)
    : _storage(storage), _log(log), _descriptionPath(std::move(description)) {}

std::filesystem::path FakeAndroidDevice::DefaultDescriptionPath(const Resources& resources) {
    // A set variable wins without a check that its file exists; a wrong path shows up later, as an
    // exception from Description().
    if (const char* path = std::getenv("PIMAPP_ANDROID_DEVICE"); path != nullptr) return path;
    return resources.Resolve(DESCRIPTION_RESOURCE, {".json"}).value_or(std::filesystem::path());
}

const DeviceDescription& FakeAndroidDevice::Description() const {
    if (_description) return *_description;
    // Without a path the defaults of DeviceDescription stand: its own package name and no apps.
    if (_descriptionPath.empty()) return _description.emplace();
    const auto text = ReadFile(_descriptionPath);
    if (!text) throw AndroidException("Device description " + _descriptionPath.string() + " cannot be read");
    auto description = Json::TryRead<DeviceDescription>(*text);
    if (!description)
        throw AndroidException("Device description " + _descriptionPath.string() +
                               " is not valid: " + description.error().what());
    // Stored only after a successful parse, so after a failure the next call reads the file again.
    // Once set it is never replaced, which keeps the references handed out by Installed() valid
    // for the device's life.
    return _description.emplace(std::move(*description));
}

const DescribedApplication& FakeAndroidDevice::Installed(const std::string& packageName) const {
    for (const auto& app : Description().applications)
        if (app.packageName == packageName && !app.removedDuringScan) return app;
    NameNotFound(packageName);
}

std::string FakeAndroidDevice::PackageName() const { return Description().packageName; }

std::vector<ApplicationInfo> FakeAndroidDevice::InstalledApplications(int /*flags: no meta-data here*/) const {
    std::vector<ApplicationInfo> list;
    // Apps marked removedDuringScan are listed too, so a caller meets the exception when it asks
    // for their label or icon, as when an app is uninstalled mid-scan.
    for (const auto& app : Description().applications)
        list.push_back({app.packageName, app.system ? ApplicationInfo::FLAG_SYSTEM : 0});
    return list;
}

std::string FakeAndroidDevice::ApplicationLabel(const ApplicationInfo& info) const {
    return Installed(info.packageName).label;
}

std::string FakeAndroidDevice::ApplicationIcon(const ApplicationInfo& info) const {
    const auto& app = Installed(info.packageName);
    // Built from a range because the image holds zero bytes, at which a C string would end.
    if (app.icon.empty()) return std::string(std::begin(DEFAULT_ICON), std::end(DEFAULT_ICON));
    // An icon "a.png" beside /d/device.json resolves to /d/a.png; an absolute icon path replaces
    // the folder.
    const auto file = _descriptionPath.parent_path() / app.icon;
    auto bytes = ReadFile(file);
    if (!bytes) throw AndroidException("Icon of " + app.packageName + " cannot be read from " + file.string());
    return std::move(*bytes);
}

std::optional<Intent> FakeAndroidDevice::LaunchIntentForPackage(const std::string& packageName) const {
    // Unlike Installed(), an unknown or removed package gives none here instead of an exception.
    for (const auto& app : Description().applications)
        if (app.packageName == packageName && app.launchable && !app.removedDuringScan) return Intent{packageName};
    return std::nullopt;
}

void FakeAndroidDevice::StartActivity(const Intent& intent) {
    // Called only for its exception: a package that is not installed is neither recorded nor
    // logged.
    Installed(intent.package);
    _launched.push_back(intent.package);
    _log.Info("Fake Android device: launching " + intent.package);
}

std::optional<std::string> FakeAndroidDevice::ActiveSessionInfo() const {
    // SESSION_FILE starts with a slash, so plain concatenation forms the path.
    return _storage.ReadAllText(_storage.persistentDataPath() + SESSION_FILE);
}

void FakeAndroidDevice::SetActiveSessionInfo(const std::string& info) {
    if (auto result = _storage.WriteAllText(_storage.persistentDataPath() + SESSION_FILE, info); !result)
        throw AndroidException("The active session could not be stored: " + result.error);
}

}  // namespace Platform::Android
