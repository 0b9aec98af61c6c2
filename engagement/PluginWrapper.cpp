/*
 * Finds the maker's other apps on the device and offers them in the recommendation slots. A scan
 * collects name, package and encoded icon into `appData`; each fill then hides all slots, picks
 * apps at random and binds a press that passes the parental gate before the app is launched.
 * Callers check DataCollected first: they scan once and afterwards only fill. `downloadLink` ties
 * the two halves together, as a fill writes the package there by slot index and a press reads it
 * back.
 */
#include "engagement/PluginWrapper.h"

#include "core/PimApp.h"
#include "core/TypeName.h"
#include "engagement/RecommendationPressAction.h"
#include "platform/android/AndroidException.h"
#include "platform/android/PimAppAndroidPlugin.h"
#include "platform/android/PlayerActivity.h"
#include "platform/graphics/PictureCodec.h"
#include "platform/random/Random.h"
#include "platform/toolkit/Image.h"
#include "ui/ParentalGate.h"

#include <algorithm>
#include <exception>
#include <optional>

namespace Kelvo::Framework::Managers {

using Platform::Android::PackageManager;
using Platform::Android::PimAppAndroidPlugin;
using Platform::Android::PlayerActivity;

void PluginWrapper::OnCreated() { downloadLink.assign(game.size(), std::string()); }

void PluginWrapper::GetRecommendationsOffline() {
    std::vector<Platform::Android::ApplicationInfo> list;
    std::string ownPackage;
    // Optional because it is obtained inside the try but still needed by the loop after it.
    std::optional<PackageManager> packageManager;
    try {
        const auto activity = PlayerActivity::currentActivity();
        const int flags = PackageManager::GET_META_DATA;
        packageManager = activity.getPackageManager();
        list = packageManager->getInstalledApplications(flags);
        ownPackage = PlayerActivity::currentActivity().getPackageName();
    } catch (const std::exception& e) {
        // Without the list there is nothing to show; the next fill asks the device again.
        LogFailure(e);
        LoadRecommendationsOffline();
        return;
    }
    const std::size_t n = list.size();
    for (std::size_t i = 0; i < n; ++i) {
        const auto& info = list[i];
        // Caught per app, so one whose label or icon cannot be read is logged and left out while
        // the rest are still collected.
        try {
            std::string label = packageManager->getApplicationLabel(info);
            std::string package = list[i].packageName;
            if (PimAppAndroidPlugin::isSystem(info)) continue;
            // The maker's mark may stand anywhere in the package name. The running game is left
            // out so that it does not recommend itself.
            if (package.find(MAKER_PACKAGES) == std::string::npos || package == ownPackage) continue;
            auto icon = PimAppAndroidPlugin::getIcon(*packageManager, info);
            appData.emplace_back(std::move(label), std::move(package), std::move(icon));
        } catch (const std::exception& e) {
            LogFailure(e);
        }
    }
    // Set even when no app matched, so a device without the maker's apps is not scanned again at
    // every request.
    dataCollected = true;
    LoadRecommendationsOffline();
}

// The returned reference points into `appData`, so it holds only until that vector grows.
const std::shared_ptr<const Platform::Texture2D>& PluginWrapper::Icon(AppData& app) {
    if (app.iconDecoded) return app.icon;
    // Set before the attempt, so an icon that cannot be decoded is tried and warned about once,
    // not at every fill.
    app.iconDecoded = true;
    std::string why;
    if (auto decoded = Platform::PictureCodec::Decode(app.iconBytes, why))
        app.icon = std::make_shared<const Platform::Texture2D>(std::move(*decoded));
    else
        engine().log().Warning("Icon of " + app.paqName + " couldn't be decoded: " + why);
    // Swapping with an empty string gives the encoded bytes' memory back, which clear() need not
    // do.
    std::string().swap(app.iconBytes);
    return app.icon;
}

void PluginWrapper::LogFailure(const std::exception& failure) {
    engine().log().Error(std::string(failure.what()) + " [" + Utils::TypeName<PluginWrapper>() + " on '" +
                         gameObject().name() + "']");
}

void PluginWrapper::LoadRecommendationsOffline() {
    // All slots are hidden first, so those left without an app stay hidden: 2 apps in 4 slots
    // leave two out of sight.
    for (auto& slot : game)
        if (slot.go) slot.go->SetActive(false);
    if (onlyOne.go) onlyOne.go->SetActive(false);

    if (appData.empty()) {
        recommendationsAvailable = false;
        return;
    }
    recommendationsAvailable = true;
    // The single slot's link is the first, also in a scene without other slots.
    downloadLink.resize(std::max<std::size_t>({downloadLink.size(), game.size(), 1}));
    if (appData.size() == 1) {
        if (onlyOne.go) onlyOne.go->SetActive(true);
        Show(onlyOne, 0, appData.front());
        return;
    }
    // The pool holds the indices of apps not yet placed, and each draw removes one, so no app
    // appears twice. From 0 1 2 3 4, position 1 takes app 1 and leaves 0 2 3 4; position 1 in the
    // next draw then means app 2.
    std::vector<std::size_t> pool(appData.size());
    for (std::size_t k = 0; k < pool.size(); ++k) pool[k] = k;
    auto& random = Platform::Random::Of(engine());
    for (std::size_t i = 0; i < game.size() && !pool.empty(); ++i) {
        if (game[i].go) game[i].go->SetActive(true);
        const int position = random.Range(0, static_cast<int>(pool.size()));
        Show(game[i], static_cast<int>(i), appData[pool[static_cast<std::size_t>(position)]]);
        pool.erase(pool.begin() + position);
    }
}

// `i` must already have an entry in `downloadLink`; the resize in LoadRecommendationsOffline
// provides it. A slot without a button still gets its name and package.
void PluginWrapper::Show(const Game& slot, int i, AppData& app) {
    if (slot.name) slot.name->text = app.gameName;
    downloadLink[static_cast<std::size_t>(i)] = app.paqName;
    if (!slot.button) return;
    Platform::Ref<PluginWrapper> self(this);
    // The slot number is kept rather than the package, so a press launches the app that the latest
    // fill put there.
    RecommendationPressAction::Set(*slot.button, [self, i] {
        if (self) UI::ParentalGate::Request(*self, [self, i] { self->ShowApps(i); });
    });
    // Opaque with an icon; clear without, so no earlier fill's picture stands for it.
    if (auto* image = slot.button->gameObject().GetComponent<Platform::Toolkit::Image>()) {
        image->texture = Icon(app);
        image->color = image->texture ? Platform::Color::White() : Platform::Color::Clear();
    }
}

void PluginWrapper::ShowApps(int i) {
    const bool debug = PimApp::IsDebug();
    // Failures reach the log only in debug mode; otherwise a press that cannot launch anything has
    // no visible effect.
    const auto fail = [&](const std::string& failure) {
        if (!debug) return;
        if (!failure.empty()) engine().log().Error("Error: " + failure);
        engine().log().Error("Error open the app");
    };
    if (i < 0 || static_cast<std::size_t>(i) >= downloadLink.size()) {
        fail("no app in slot " + std::to_string(i));
        return;
    }
    try {
        const auto activity = PlayerActivity::currentActivity();
        const auto packageManager = activity.getPackageManager();
        const auto intent = packageManager.getLaunchIntentForPackage(downloadLink[static_cast<std::size_t>(i)]);
        // The package has no launch intent, for example because the app was uninstalled after the
        // scan.
        if (!intent) {
            fail({});
            return;
        }
        activity.startActivity(*intent);
    } catch (const Platform::Android::AndroidException& e) {
        fail(e.what());
    }
}

}  // namespace Kelvo::Framework::Managers
