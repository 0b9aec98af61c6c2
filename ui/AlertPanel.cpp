/*
 * Shows one popup in one of four looks, where the look's value picks the group, the label and the
 * clip. Show stores the look before the base class starts its opening task, because OnShow runs
 * only after the delay and plays the sound of whatever curretAlertType holds by then. OnShow also
 * locks the controls around the panel, and OnHide unlocks them once the closing animation is over.
 */
#include "ui/AlertPanel.h"

#include "platform/engine/Engine.h"
#include "platform/toolkit/InteractionGroup.h"

namespace Kelvo::Framework::UI {

namespace {

// Null when the scene filled in fewer entries than there are looks, so a short list is not read
// past its end: with two labels, Error (3) gives null.
template <class T>
const T* Entry(const std::vector<T>& items, EAlertType type) {
    const auto index = static_cast<std::size_t>(type);
    return index < items.size() ? &items[index] : nullptr;
}

void SetActive(const Platform::Ref<Platform::GameObject>& object, bool active) {
    if (object) object->SetActive(active);
}

}  // namespace

void AlertPanel::Show(const std::string& message, EAlertType alertType, float delay) {
    SetMessage(message, alertType, false);
    PanelBase::Show(delay);
}

void AlertPanel::SetMessage(const std::string& message, EAlertType alertType, bool playSFX) {
    curretAlertType = alertType;
    for (std::size_t i = 0; i < 4 && i < groups.size(); ++i)
        if (groups[i]) groups[i]->gameObject().SetActive(i == static_cast<std::size_t>(alertType));
    if (auto* label = Entry(labels, alertType); label != nullptr && *label) (*label)->text = message;
    if (playSFX) PlayAlertSound();
}

void AlertPanel::PlayAlertSound() {
    auto& source = cachedAudioSource();
    source.Stop();
    auto* clip = Entry(audioClips, curretAlertType);
    // A look without a clip sets null here, so the previous look's clip does not stay on the
    // source.
    source.SetClip(clip != nullptr ? *clip : nullptr);
    source.SetLoop(curretAlertType == EAlertType::Progress);
    source.Play();
}

void AlertPanel::OnShow() {
    for (const auto* object : {&titlePR, &closePR, &userNFPR, &continuePR}) SetActive(*object, false);
    SetActive(panelAlert, true);
    SetGroupsInteractable(false);
    PlayAlertSound();
}

void AlertPanel::OnHide() {
    SetActive(panelAlert, false);
    SetGroupsInteractable(true);
}

void AlertPanel::OnFrame() {
    if (progressIcon)
        progressIcon->transform().localEulerAngles.z += PROGRESS_ICON_DEGREES_PER_SECOND * engine().time().deltaTime;
}

void AlertPanel::SetGroupsInteractable(bool interactable) const {
    Platform::GameObject* parent = gameObject().parent();
    if (parent == nullptr) return;
    // The search starts at the parent, so it reaches the groups of sibling panels too.
    for (auto* group : parent->GetComponentsInChildren<Platform::Toolkit::InteractionGroup>(true))
        group->interactable = interactable;
}

}  // namespace Kelvo::Framework::UI
