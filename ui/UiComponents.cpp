#include "ui/UiComponents.h"

#include "ui/AlertPanel.h"
#include "ui/ButtonScale.h"
#include "ui/ButtonSound.h"
#include "ui/InputFieldOnValueChangeSound.h"
#include "ui/PanelRegistration.h"
#include "ui/ParentalGate.h"
#include "ui/PimAppSplash.h"

namespace Kelvo::Framework::UI {

using Platform::Prefab::Register;

void RegisterUiComponents(Platform::Prefab::ComponentRegistry& registry) {
    AddPanel<AlertPanel>(registry, "AlertPanel")
        .Field("audioClips", &AlertPanel::audioClips)
        .Field("groups", &AlertPanel::groups)
        .Field("labels", &AlertPanel::labels)
        .Field("progressIcon", &AlertPanel::progressIcon)
        .Field("panelAlert", &AlertPanel::panelAlert)
        .Field("titlePR", &AlertPanel::titlePR)
        .Field("closePR", &AlertPanel::closePR)
        .Field("userNFPR", &AlertPanel::userNFPR)
        .Field("continuePR", &AlertPanel::continuePR);
    AddPanel<ParentalGate>(registry, "ParentalGate")
        .Field("questionLabel", &ParentalGate::questionLabel)
        .Field("entryLabel", &ParentalGate::entryLabel)
        .Field("keypad", &ParentalGate::keypad)
        .Field("wrongAnswerClip", &ParentalGate::wrongAnswerClip)
        .Operation("PressDigit", &ParentalGate::PressDigit)
        .Operation("Erase", &ParentalGate::Erase)
        .Operation("Submit", &ParentalGate::Submit)
        .Operation("Close", &ParentalGate::Close);
    Register<PimAppSplash>(registry, "PimAppSplash")
        .Field("wiper", &PimAppSplash::wiper)
        .Field("text", &PimAppSplash::text)
        .Field("fader", &PimAppSplash::fader);
    Register<ButtonScale>(registry, "ButtonScale").Field("from", &ButtonScale::from).Field("to", &ButtonScale::to);
    Register<ButtonSound>(registry, "ButtonSound")
        .Field("audioClip", &ButtonSound::audioClip)
        .Field("volume", &ButtonSound::volume)
        .Field("delay", &ButtonSound::delay);
    Register<InputFieldOnValueChangeSound>(registry, "InputFieldOnValueChangeSound")
        .Field("audioClip", &InputFieldOnValueChangeSound::audioClip);
    registry.SetWayOutGuard([](Platform::Behaviour& owner, std::function<void()> action) {
        ParentalGate::Request(owner, std::move(action));
    });
}

}  // namespace Kelvo::Framework::UI
