#include "platform/android/AndroidBridge.h"
#include "platform/android/AndroidException.h"
#include "platform/android/FakeAndroidDevice.h"
#include "platform/android/PimAppAndroidPlugin.h"
#include "platform/android/PlayerActivity.h"
#include "platform/graphics/PictureCodec.h"
#include "platform/storage/Resources.h"

#include "support/EngineFixture.h"

#include <gmock/gmock.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

using namespace Platform::Android;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::StartsWith;

namespace {

std::vector<std::string> Packages(const std::vector<ApplicationInfo>& apps) {
    std::vector<std::string> names;
    for (const auto& app : apps) names.push_back(app.packageName);
    return names;
}

}  // namespace

class FakeAndroidDeviceTest : public Testing::EngineFixture {
protected:
    Testing::TempDir deviceDir;

    FakeAndroidDevice* device = nullptr;

    // Describes the device and makes it the one behind the bridge.
    void UseDevice(const std::string& json) {
        // The temporary stream closes at the end of this statement, so the description is complete
        // on disk before a device is built on it.
        std::ofstream(deviceDir.path() / "device.json") << json;
        // The bridge takes ownership and device merely points at the object, so a second call
        // replaces the device and moves the pointer to the new one.
        device = &AndroidBridge::Of(engine).SetDevice(
            std::make_unique<FakeAndroidDevice>(engine.storage(), engine.log(), deviceDir.path() / "device.json"));
    }
};

TEST_F(FakeAndroidDeviceTest, TheDescriptionGivesTheInstalledAppsInItsOrder) {
    // These bytes are no real picture. That is enough, because the icon is handed over unread and
    // must come back byte for byte.
    std::ofstream(deviceDir.path() / "colors.png", std::ios::binary) << "\x89PNG colors";
    UseDevice(R"({"packageName":"mx.kelvo.soundplay","applications":[
        {"packageName":"com.android.settings","label":"Settings","system":true},
        {"packageName":"mx.kelvo.colors","label":"Colores","icon":"colors.png"},
        {"packageName":"mx.kelvo.numbers","label":"Números"}]})");

    const auto activity = PlayerActivity::currentActivity();
    EXPECT_EQ(activity.getPackageName(), "mx.kelvo.soundplay");
    const auto pm = activity.getPackageManager();
    const auto apps = pm.getInstalledApplications(PackageManager::GET_META_DATA);
    EXPECT_THAT(Packages(apps), ElementsAre("com.android.settings", "mx.kelvo.colors", "mx.kelvo.numbers"));
    EXPECT_TRUE(PimAppAndroidPlugin::isSystem(apps[0]));
    // This entry leaves out "system", so an app counts as an ordinary one unless the description
    // says otherwise.
    EXPECT_FALSE(PimAppAndroidPlugin::isSystem(apps[1]));
    EXPECT_EQ(pm.getApplicationLabel(apps[2]), "Números");
    EXPECT_EQ(PimAppAndroidPlugin::getIcon(pm, apps[1]), "\x89PNG colors");
    // Without an icon file the app has the default icon, still an image.
    EXPECT_THAT(PimAppAndroidPlugin::getIcon(pm, apps[2]), StartsWith("\x89PNG\r\n\x1a\n"));
}

TEST_F(FakeAndroidDeviceTest, LaunchingStartsAnAppWithALaunchIntentOnly) {
    UseDevice(R"({"applications":[{"packageName":"mx.kelvo.colors","label":"Colores"},
        {"packageName":"mx.kelvo.service","label":"Service","launchable":false}]})");
    const auto activity = PlayerActivity::currentActivity();
    const auto pm = activity.getPackageManager();
    // An app that is installed but not launchable and one that is not installed both give an empty
    // result, not an exception.
    EXPECT_FALSE(pm.getLaunchIntentForPackage("mx.kelvo.service").has_value());
    EXPECT_FALSE(pm.getLaunchIntentForPackage("mx.kelvo.absent").has_value());
    const auto intent = pm.getLaunchIntentForPackage("mx.kelvo.colors");
    ASSERT_TRUE(intent.has_value());
    activity.startActivity(*intent);
    // The exact match also shows that the three intent lookups before the launch logged nothing.
    EXPECT_THAT(log.Texts(), ElementsAre("Fake Android device: launching mx.kelvo.colors"));
    EXPECT_THAT(device->launched(), ElementsAre("mx.kelvo.colors"));
    // An intent for a package that is not installed starts nothing.
    EXPECT_THROW(activity.startActivity(Intent{"mx.kelvo.absent"}), AndroidException);
    // The refused launch must leave the record of launched apps as it was.
    EXPECT_THAT(device->launched(), ElementsAre("mx.kelvo.colors"));
}

TEST_F(FakeAndroidDeviceTest, AnAppGoneDuringTheScanIsListedButItsDetailsFail) {
    UseDevice(R"({"applications":[{"packageName":"mx.kelvo.gone","label":"Gone","removedDuringScan":true}]})");
    const auto pm = PlayerActivity::currentActivity().getPackageManager();
    const auto apps = pm.getInstalledApplications(PackageManager::GET_META_DATA);
    ASSERT_EQ(apps.size(), 1u);
    try {
        (void)pm.getApplicationLabel(apps[0]);
        // FAIL records the failure and returns without throwing, so the handler below cannot
        // swallow it.
        FAIL() << "label of a removed app";
    } catch (const AndroidException& e) {
        // The text has the form of Android's own exception, full class name first and then the
        // package.
        EXPECT_STREQ(e.what(), "android.content.pm.PackageManager$NameNotFoundException: mx.kelvo.gone");
    }
    EXPECT_THROW((void)PimAppAndroidPlugin::getIcon(pm, apps[0]), AndroidException);
    // Label and icon throw for the vanished app, while the intent lookup just finds nothing.
    EXPECT_FALSE(pm.getLaunchIntentForPackage("mx.kelvo.gone").has_value());
}

TEST_F(FakeAndroidDeviceTest, AnUnreadableDescriptionOrIconFailsTheCallNamingTheFile) {
    // An icon that is named but absent from the folder is an error, unlike an entry without an
    // icon, which gets the default one.
    UseDevice(R"({"applications":[{"packageName":"mx.kelvo.colors","icon":"missing.png"}]})");
    const auto pm = PlayerActivity::currentActivity().getPackageManager();
    const auto apps = pm.getInstalledApplications(0);
    EXPECT_THROW((void)PimAppAndroidPlugin::getIcon(pm, apps[0]), AndroidException);

    // The first text is cut off inside the list and the second is an empty file; both must be
    // reported as invalid.
    for (const char* broken : {R"({"applications":[)", ""}) {
        // Building the device on a broken description must not throw, as this call stands outside
        // the try block. The error is due at the first question put to the device.
        UseDevice(broken);
        try {
            (void)PlayerActivity::currentActivity().getPackageName();
            FAIL() << "broken description accepted: " << broken;
        } catch (const AndroidException& e) {
            EXPECT_THAT(e.what(), HasSubstr((deviceDir.path() / "device.json").string() + " is not valid"));
        }
    }
}

TEST_F(FakeAndroidDeviceTest, WithoutADescriptionTheDeviceHasNoOtherApps) {
    // An empty path stands for no description, and the device then answers with a built-in package
    // name and an empty app list.
    AndroidBridge::Of(engine).SetDevice(std::make_unique<FakeAndroidDevice>(engine.storage(), engine.log(), ""));
    const auto activity = PlayerActivity::currentActivity();
    EXPECT_EQ(activity.getPackageName(), "mx.kelvo.pimapp.soundplay");
    EXPECT_TRUE(activity.getPackageManager().getInstalledApplications(PackageManager::GET_META_DATA).empty());
}

TEST_F(FakeAndroidDeviceTest, WithoutTheVariableTheResourceFoldersDescriptionIsTheDevice) {
    // A precondition of the test: with the variable set in the environment, the expectations below
    // would not be about the resource folder.
    ASSERT_EQ(std::getenv("PIMAPP_ANDROID_DEVICE"), nullptr);
    EXPECT_EQ(FakeAndroidDevice::DefaultDescriptionPath(engine.resources()), std::filesystem::path());
    std::filesystem::create_directories(resourceDir.path() / "AndroidDevice");
    std::ofstream(resourceDir.path() / "AndroidDevice" / "device.json") << R"({"applications":[]})";
    // The same resources object gave an empty path a moment ago, so the folder has to be looked at
    // again on each call.
    EXPECT_EQ(FakeAndroidDevice::DefaultDescriptionPath(engine.resources()),
              resourceDir.path() / "AndroidDevice" / "device.json");
}

// The description the app ships: a few of the maker's apps with icons that decode, beside
// this app itself, a system app and another maker's app.
TEST_F(FakeAndroidDeviceTest, TheShippedDeviceHoldsTheMakersAppsWithTheirIcons) {
    // Uses the real resource root in place of the fixture's temporary one, so this test depends on
    // the files that ship with the app.
    const Platform::Resources shipped(Platform::Resources::DefaultRoot());
    const auto path = FakeAndroidDevice::DefaultDescriptionPath(shipped);
    ASSERT_FALSE(path.empty());
    FakeAndroidDevice shippedDevice(engine.storage(), engine.log(), path);
    const auto own = shippedDevice.PackageName();
    int makers = 0;
    for (const auto& app : shippedDevice.InstalledApplications(PackageManager::GET_META_DATA)) {
        // Skips system apps, this app itself and packages without the maker's prefix; the checks
        // below are meant for the remaining ones.
        if ((app.flags & ApplicationInfo::FLAG_SYSTEM) != 0 || app.packageName == own ||
            app.packageName.find("mx.kelvo") == std::string::npos)
            continue;
        ++makers;
        EXPECT_TRUE(shippedDevice.LaunchIntentForPackage(app.packageName)) << app.packageName;
        std::string error;
        const auto icon = Platform::PictureCodec::Decode(shippedDevice.ApplicationIcon(app), error);
        // Stops the test before the icon is dereferenced, and reports the decoder's message with
        // the package.
        ASSERT_TRUE(icon) << app.packageName << ": " << error;
        EXPECT_EQ(icon->width, 128);
    }
    // Without this count the test would also pass if the filter left no app to check.
    EXPECT_GE(makers, 3);
}
