#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"
#include "platform/toolkit/Button.h"
#include "platform/toolkit/Image.h"
#include "platform/toolkit/Text.h"
#include "records/EngagementRecords.h"

#include <string>
#include <vector>

namespace Kelvo::Framework::Managers {

// Holds the recommendations panel's slots and fills them with the service's list of the
// maker's games: title, picture and store link per slot. Its object also carries the
// PluginWrapper that fills the same slots from installed apps when the service has none.
class GameRecommendationsReceived : public Platform::Behaviour {
public:
    static constexpr float TIME_OUT_IMAGES = 10.0f;
    static constexpr float REFRESH_DELAY = 2.0f;

    // One slot of the panel.
    struct Game {
        Platform::Ref<Platform::GameObject> go;
        Platform::Ref<Platform::Toolkit::Text> name;
        Platform::Ref<Platform::Toolkit::Image> image;
        Platform::Ref<Platform::Toolkit::Button> button;
    };

    // Scene-configured; their number is the most games ever shown.
    std::vector<Game> game;
    // The single-app slot of the installed-app fill; hidden while online games show.
    Platform::Ref<Platform::GameObject> onlyOne;
    // Store link per slot, as many as `game`.
    std::vector<std::string> downloadLink;
    // Ready to show: the picture download that finished last succeeded.
    bool available = false;

    void OnCreated() override;

    void GetRecommendations(const Web::RecommendationsOnlineData& loadedData);
    // Forgets what is ready and asks the service again.
    void UploadRecommendations();
    // Asks again after REFRESH_DELAY seconds.
    void UpdateRecommendations();
    void ActiveObjects();
    [[nodiscard]] bool AvailableRecommendationsOnline() const { return available; }
    void OpenLink(int i);

private:
    Platform::Task DelayedRefresh();
    // Shows the picture at `imageLink` in `image`; abandoned after TIME_OUT_IMAGES seconds.
    Platform::Task DownloadPicture(std::string imageLink, Platform::Ref<Platform::Toolkit::Image> image);
};

}  // namespace Kelvo::Framework::Managers
