/*
 * Puts the received count into the label, switches the content with the panel, and hands control
 * back to the app manager on hiding.
 */
#include "engagement/TrophiesPanel.h"

#include "core/PimApp.h"

namespace Kelvo::Framework::UI {

using Managers::PimApp;

void TrophiesPanel::UploadTrohpies() {
    if (auto* app = PimApp::Instance()) app->getTrophies();
}

void TrophiesPanel::readTrophies(const Web::TrophiesData& trophies) {
    trophiesToShow = trophies.trophies;
    if (trophiesAmount) trophiesAmount->text = std::to_string(trophiesToShow);
}

void TrophiesPanel::Close() {
    Hide();
    // The frame shrinks without its content.
    if (panelTrophies) panelTrophies->SetActive(false);
}

void TrophiesPanel::OnShow() {
    if (panelTrophies) panelTrophies->SetActive(true);
}

// Switches the content off as well, for a hide that did not come through Close.
void TrophiesPanel::OnHide() {
    if (auto* app = PimApp::Instance()) app->Initialize(PimApp::internetAvailable());
    if (panelTrophies) panelTrophies->SetActive(false);
}

}  // namespace Kelvo::Framework::UI
