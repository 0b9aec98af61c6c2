#pragma once

#include "core/KelvoMonoSingleton.h"
#include "platform/engine/Ref.h"
#include "platform/toolkit/EventSystem.h"
#include "platform/toolkit/Image.h"
#include "platform/toolkit/LayoutElement.h"
#include "ui/AlertPanel.h"
#include "ui/PanelBase.h"
#include "ui/ParentalGate.h"
#include "ui/PimAppSplash.h"

namespace Kelvo::Framework::Managers {
class GameRecommendationsReceived;  // engagement/, above this layer: held, never used here
}

namespace Kelvo::Framework::UI {

// Panels of the folders above; whoever opens one includes its header.
class ActiveSessionPanel;
class LoginPanel;
class PasswordResetPanel;
class TermsAndPrivacyPanel;
class TrophiesPanel;
class VersionUpdatePanel;
class GameRecommendationsPanel;

// The root of the platform layer's user interface: every panel, the splash, the
// background dimmer and the access icon (the spinner shown while a request runs). Every
// other part reaches the panels through it. Made sure, when it is created, that a UI event
// system exists.
class PimAppUI : public Utils::KelvoMonoSingleton<PimAppUI> {
public:
    static constexpr float ALERT_PANEL_READING_DELAY = 2.0f;
    static constexpr float ACCESS_ICON_DEGREES_PER_SECOND = 100.0f;
    static constexpr float DIMMER_ALPHA = 0.75f;
    static constexpr float DIMMER_FADE_DURATION = 0.5f;

    bool activeEventSystem = true;
    Platform::Ref<ActiveSessionPanel> activeSessionPanel;
    Platform::Ref<LoginPanel> loginPanel;
    Platform::Ref<PanelBase> registerPanel;  // a RegisterPanel; the terms panel below its folder opens it
    Platform::Ref<TermsAndPrivacyPanel> privacyPolicyPanel;
    Platform::Ref<PasswordResetPanel> resetPasswordPanel;
    Platform::Ref<Managers::GameRecommendationsReceived> gameRecommendationsReceived;
    Platform::Ref<GameRecommendationsPanel> gameRecommendationsPanel;
    Platform::Ref<VersionUpdatePanel> versionUpdatePanel;
    Platform::Ref<TrophiesPanel> trophiesPanel;
    Platform::Ref<AlertPanel> alertPanel;
    Platform::Ref<ParentalGate> parentalGate;
    Platform::Ref<PimAppSplash> splashScreen;
    Platform::Ref<Platform::Toolkit::Image> backdroundDimmer;
    Platform::Ref<Platform::Toolkit::LayoutElement> accessIcon;

    void Init() override;
    void SetAccessIconEnabled(bool isEnabled);
    void EnableBackgroundDimmer();
    void DisableBackgroundDimmer();
    void OnFrame() override;

    [[nodiscard]] Platform::Toolkit::EventSystem* eventSystem() const { return _eventSystem.Get(); }

private:
    Platform::Task DimmerFade(float startAlpha, float endAlpha, float duration);

    Platform::Ref<Platform::Toolkit::EventSystem> _eventSystem;
};

}  // namespace Kelvo::Framework::UI
