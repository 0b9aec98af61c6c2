#pragma once

#include "platform/engine/Ref.h"
#include "platform/toolkit/Text.h"
#include "records/EngagementRecords.h"
#include "ui/PanelBase.h"

namespace Kelvo::Framework::UI {

// Shows the player's trophy count in this game. Every time it has closed (Close is bound
// to its close control in the scene) the app manager's Initialize runs: the game session
// starts when the player has seen the count.
class TrophiesPanel : public PanelBase {
public:
    int trophiesToShow = 0;
    Platform::Ref<Platform::Toolkit::Text> trophiesAmount;
    Platform::Ref<Platform::GameObject> panelTrophies;

    // Fetches the count for the current player (after a login or a confirmed player).
    void UploadTrohpies();
    void readTrophies(const Web::TrophiesData& trophies);
    void Close();

    void OnShow() override;
    void OnHide() override;
};

}  // namespace Kelvo::Framework::UI
