#pragma once

#include "platform/engine/Ref.h"
#include "platform/toolkit/Button.h"
#include "ui/PanelBase.h"

#include <string>

namespace Kelvo::Framework::UI {

// Says that a newer build of the game exists. Its store button (bound in the scene to
// openStore) shows the game's icon and opens the store page; its second button (bound to
// ContinueWithoutUpdate) closes it and goes on with the start-up, for a device without a
// store or a child who cannot update now.
class VersionUpdatePanel : public PanelBase {
public:
    std::string image;  // sprite resource: the app manager's icon, taken at each opening
    Platform::Ref<Platform::Toolkit::Button> button;
    Platform::Ref<Platform::GameObject> panelUpdate;
    std::string link;

    void OnShow() override;
    void OnHide() override;
    void getLink(const std::string& linkObtained) { link = linkObtained; }
    // The store page in the platform's store app or browser.
    void openStore();
    void ContinueWithoutUpdate();

private:
    bool _continuing = false;
};

}  // namespace Kelvo::Framework::UI
