#pragma once

#include "platform/engine/Ref.h"
#include "platform/toolkit/LayoutElement.h"
#include "platform/toolkit/Text.h"
#include "ui/EAlertType.h"
#include "ui/PanelBase.h"

#include <memory>
#include <string>
#include <vector>

namespace Kelvo::Framework::UI {

// The modal popup every request flow shares: a message in one of four looks with a sound
// that matches (looping while something is in progress) and a turning progress icon. While
// it is open no control in an interaction group under its parent takes input.
class AlertPanel : public PanelBase {
public:
    static constexpr float PROGRESS_ICON_DEGREES_PER_SECOND = 100.0f;

    // One per look, indexed by its value; a look without an entry shows or plays nothing.
    std::vector<std::shared_ptr<Platform::AudioClip>> audioClips;
    std::vector<Platform::Ref<Platform::Toolkit::LayoutElement>> groups;
    std::vector<Platform::Ref<Platform::Toolkit::Text>> labels;
    Platform::Ref<Platform::Toolkit::LayoutElement> progressIcon;
    Platform::Ref<Platform::GameObject> panelAlert;
    // The password-recovery screen's title, close button, user-name field and continue
    // button, hidden while an alert is up.
    Platform::Ref<Platform::GameObject> titlePR;
    Platform::Ref<Platform::GameObject> closePR;
    Platform::Ref<Platform::GameObject> userNFPR;
    Platform::Ref<Platform::GameObject> continuePR;
    EAlertType curretAlertType = EAlertType::None;

    using PanelBase::Show;
    // Sets the look without sound, then opens; the opening plays the look's sound.
    void Show(const std::string& message, EAlertType alertType, float delay);
    void SetMessage(const std::string& message, EAlertType alertType, bool playSFX);

    void OnShow() override;
    void OnHide() override;
    void OnFrame() override;

private:
    void PlayAlertSound();
    void SetGroupsInteractable(bool interactable) const;
};

}  // namespace Kelvo::Framework::UI
