#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"
#include "platform/graphics/Texture2D.h"
#include "platform/toolkit/Button.h"
#include "platform/toolkit/Text.h"

#include <exception>
#include <memory>
#include <string>
#include <vector>

namespace Kelvo::Framework::Managers {

// Fills the recommendations panel's slots with the maker's other apps installed on the
// device, in a new random arrangement at every fill; a press launches the app. The device
// is scanned once per run, through the package manager and the maker's plugin.
class PluginWrapper : public Platform::Behaviour {
public:
    static constexpr const char* MAKER_PACKAGES = "mx.kelvo";

    // One slot; the image control that shows the app's icon sits on the button's object.
    struct Game {
        Platform::Ref<Platform::GameObject> go;
        Platform::Ref<Platform::Toolkit::Text> name;
        Platform::Ref<Platform::Toolkit::Button> button;
    };

    // One app found on the device. Its icon is decoded when it is first shown, once: a scan
    // of many apps then fits in a frame, and apps never shown cost no pixels.
    struct AppData {
        AppData(std::string gameName, std::string paqName, std::string iconBytes)
            : gameName(std::move(gameName)), paqName(std::move(paqName)), iconBytes(std::move(iconBytes)) {}

        std::string gameName;
        std::string paqName;
        // None until shown, and for bytes that are no picture.
        std::shared_ptr<const Platform::Texture2D> icon;
        // The encoded icon, until it is decoded.
        std::string iconBytes;
        bool iconDecoded = false;
    };

    // Scene-configured: the slots for two or more apps, and the one for a single app.
    std::vector<Game> game;
    Game onlyOne;
    // Package name per slot, as many as `game`.
    std::vector<std::string> downloadLink;
    // The collected apps, in the device's order.
    std::vector<AppData> appData;
    bool dataCollected = false;
    bool recommendationsAvailable = false;

    void OnCreated() override;

    // Scans the device, then fills the slots.
    void GetRecommendationsOffline();
    // Fills the slots from the apps collected.
    void LoadRecommendationsOffline();
    // Launches the app of slot i.
    void ShowApps(int i);

    [[nodiscard]] bool DataCollected() const { return dataCollected; }
    [[nodiscard]] bool AvailableRecommendationsOffline() const { return recommendationsAvailable; }
    void RecommendationsNotAvailable() { recommendationsAvailable = false; }

private:
    void Show(const Game& slot, int i, AppData& app);
    // The app's icon, decoded the first time; none, with a warning, for bytes that are no picture.
    const std::shared_ptr<const Platform::Texture2D>& Icon(AppData& app);
    // Logged whatever `debug` says, naming this behaviour as its context.
    void LogFailure(const std::exception& failure);
};

}  // namespace Kelvo::Framework::Managers
