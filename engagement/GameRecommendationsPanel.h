#pragma once

#include "platform/engine/Ref.h"
#include "ui/PanelBase.h"

namespace Kelvo::Framework::UI {

// The panel that recommends the maker's other games; its slots are filled by the holder
// `gameRecommendationsReceived` of the UI root. Closing it asks for a fresh list a moment later.
class GameRecommendationsPanel : public PanelBase {
public:
    GameRecommendationsPanel() { startsHidden = true; }

    Platform::Ref<Platform::GameObject> panelRecomendations;

    void OnShow() override;
    void Close();
};

}  // namespace Kelvo::Framework::UI
