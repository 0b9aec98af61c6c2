#include "engagement/EngagementComponents.h"

#include "engagement/GameRecommendationsPanel.h"
#include "engagement/GameRecommendationsReceived.h"
#include "engagement/PluginWrapper.h"
#include "engagement/TrophiesPanel.h"
#include "engagement/VersionUpdatePanel.h"
#include "ui/PanelRegistration.h"

namespace Kelvo::Framework::UI {

using Managers::GameRecommendationsReceived;
using Managers::PluginWrapper;
using Platform::Prefab::ListKind;
using Platform::Prefab::RecordKind;
using Platform::Prefab::Register;

void RegisterEngagementComponents(Platform::Prefab::ComponentRegistry& registry) {
    AddPanel<TrophiesPanel>(registry, "TrophiesPanel")
        .Field("trophiesAmount", &TrophiesPanel::trophiesAmount)
        .Field("panelTrophies", &TrophiesPanel::panelTrophies)
        .Operation("Close", &TrophiesPanel::Close);
    AddPanel<VersionUpdatePanel>(registry, "VersionUpdatePanel")
        .Field("button", &VersionUpdatePanel::button)
        .Field("panelUpdate", &VersionUpdatePanel::panelUpdate)
        .Operation("openStore", &VersionUpdatePanel::openStore)
        .Operation("ContinueWithoutUpdate", &VersionUpdatePanel::ContinueWithoutUpdate);
    AddPanel<GameRecommendationsPanel>(registry, "GameRecommendationsPanel")
        .Field("panelRecomendations", &GameRecommendationsPanel::panelRecomendations)
        .Operation("Close", &GameRecommendationsPanel::Close);
    using OnlineSlot = GameRecommendationsReceived::Game;
    const auto onlineSlot = RecordKind<OnlineSlot>("a recommendation slot")
                                .Field("go", &OnlineSlot::go)
                                .Field("name", &OnlineSlot::name)
                                .Field("image", &OnlineSlot::image)
                                .Field("button", &OnlineSlot::button);
    Register<GameRecommendationsReceived>(registry, "GameRecommendationsReceived")
        .Field("game", &GameRecommendationsReceived::game, ListKind<RecordKind<OnlineSlot>>{onlineSlot})
        .Field("onlyOne", &GameRecommendationsReceived::onlyOne);
    using InstalledSlot = PluginWrapper::Game;
    const auto installedSlot = RecordKind<InstalledSlot>("an installed-app slot")
                                   .Field("go", &InstalledSlot::go)
                                   .Field("name", &InstalledSlot::name)
                                   .Field("button", &InstalledSlot::button);
    Register<PluginWrapper>(registry, "PluginWrapper")
        .Field("game", &PluginWrapper::game, ListKind<RecordKind<InstalledSlot>>{installedSlot})
        .Field("onlyOne", &PluginWrapper::onlyOne, installedSlot);
}

}  // namespace Kelvo::Framework::UI
