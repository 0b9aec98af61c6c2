/*
 * Shows the update notice and resumes the start-up only after ContinueWithoutUpdate, which leaves
 * a flag for OnHide to act on.
 */
#include "engagement/VersionUpdatePanel.h"

#include "core/PimApp.h"
#include "platform/engine/Engine.h"
#include "platform/input/UrlHandler.h"
#include "platform/toolkit/Image.h"

namespace Kelvo::Framework::UI {

using Managers::PimApp;

void VersionUpdatePanel::OnShow() {
    if (const auto* app = PimApp::Instance()) image = app->icon;
    if (button)
        if (auto* face = button->gameObject().GetComponent<Platform::Toolkit::Image>()) face->sprite = image;
    if (panelUpdate) panelUpdate->SetActive(true);
}

void VersionUpdatePanel::openStore() { Platform::UrlHandler::Of(engine()).OpenURL(link); }

void VersionUpdatePanel::ContinueWithoutUpdate() {
    // Set before Hide, because OnHide acts only when it finds the flag.
    _continuing = true;
    Hide();
}

void VersionUpdatePanel::OnHide() {
    if (!_continuing) return;
    // Cleared so that a later hide does not call StartUpdated again.
    _continuing = false;
    if (panelUpdate) panelUpdate->SetActive(false);
    if (auto* app = PimApp::Instance()) app->StartUpdated();
}

}  // namespace Kelvo::Framework::UI
