#include "core/PimApp.h"
#include "ui/PimAppUI.h"

namespace Kelvo::Framework::Managers {

void PimApp::ShowTrophies() {
    auto* ui = UI::PimAppUI::Instance();
    if (ui != nullptr && ui->trophiesPanel) ui->trophiesPanel->Show(0.0f);
}

bool PimApp::isShowingTrophies() {
    const auto* ui = UI::PimAppUI::Instance();
    return ui != nullptr && ui->trophiesPanel && ui->trophiesPanel->gameObject().activeSelf();
}

}  // namespace Kelvo::Framework::Managers
