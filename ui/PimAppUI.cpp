/*
 * Looks after what the UI root shares between screens: the event system, the spinner and the
 * background dimmer. Init hides the spinner and, unless activeEventSystem is off, makes sure an
 * event system exists. The two dimmer calls run the same fade task with its ends swapped.
 */
#include "ui/PimAppUI.h"

#include "platform/engine/Engine.h"
#include "platform/toolkit/InputModule.h"

namespace Kelvo::Framework::UI {

void PimAppUI::Init() {
    SetAccessIconEnabled(false);
    if (!activeEventSystem) {
        engine().log().Warning(
            "Pimapp Event system disabled, be sure that scenes in the game has event system for correct functionality");
        return;
    }
    _eventSystem = Platform::Toolkit::EventSystem::Current(engine());
    // One that is already there is used as it is, so no second one is created beside it.
    if (_eventSystem) return;
    auto& object = engine().CreateObject("EventSystem");
    _eventSystem = &object.AddComponent<Platform::Toolkit::EventSystem>();
    object.AddComponent<Platform::Toolkit::InputModule>();
    // Keeps the new event system alive when another scene loads.
    engine().DontDestroyOnLoad(object);
}

void PimAppUI::SetAccessIconEnabled(bool isEnabled) {
    if (accessIcon) accessIcon->gameObject().SetActive(isEnabled);
}

void PimAppUI::EnableBackgroundDimmer() { StartTask(DimmerFade(0.0f, DIMMER_ALPHA, DIMMER_FADE_DURATION)); }

void PimAppUI::DisableBackgroundDimmer() { StartTask(DimmerFade(DIMMER_ALPHA, 0.0f, DIMMER_FADE_DURATION)); }

void PimAppUI::OnFrame() {
    // It turns hidden too, so it shows already spinning.
    if (accessIcon)
        accessIcon->transform().localEulerAngles.z += ACCESS_ICON_DEGREES_PER_SECOND * engine().time().deltaTime;
}

Platform::Task PimAppUI::DimmerFade(float startAlpha, float endAlpha, float duration) {
    if (!backdroundDimmer) co_return;
    backdroundDimmer->gameObject().SetActive(true);
    for (float t = 0.0f; t <= duration; t += engine().time().deltaTime) {
        // Tested again after each wait, since the dimmer may be gone by the next frame.
        if (backdroundDimmer)
            backdroundDimmer->color = Platform::Color::Black(startAlpha + (endAlpha - startAlpha) * (t / duration));
        co_await Platform::NextFrame{};
    }
    // Only a fade-out ends inactive; the exact comparison works because DisableBackgroundDimmer
    // passes a literal 0.
    if (endAlpha == 0.0f && backdroundDimmer) backdroundDimmer->gameObject().SetActive(false);
}

}  // namespace Kelvo::Framework::UI
