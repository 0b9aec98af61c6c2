/*
 * Switches the recommendations content on and off together with the panel; Close also starts the
 * delayed refresh, as a task of the slot holder rather than of this panel.
 */
#include "engagement/GameRecommendationsPanel.h"

#include "engagement/GameRecommendationsReceived.h"
#include "ui/PimAppUI.h"

namespace Kelvo::Framework::UI {

void GameRecommendationsPanel::OnShow() {
    if (panelRecomendations) panelRecomendations->SetActive(true);
}

void GameRecommendationsPanel::Close() {
    if (auto* ui = PimAppUI::Instance(); ui != nullptr && ui->gameRecommendationsReceived)
        ui->gameRecommendationsReceived->UpdateRecommendations();
    Hide();
    if (panelRecomendations) panelRecomendations->SetActive(false);
}

}  // namespace Kelvo::Framework::UI
