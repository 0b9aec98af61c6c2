#pragma once

#include "game/EPickingMode.h"
#include "platform/animation/ParticleSystem.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"
#include "platform/math/Vector2.h"
#include "platform/widgets/ScrollView.h"

#include <string>
#include <vector>

class SoundObjectsManager;

// The scene's controller: the play mode that decides what a tapped sound object plays,
// the tooltip language, scrolling the picture with the arrow keys or the screen edges,
// and the water-drop effect.
class PickingManager : public Platform::Behaviour {
public:
    Platform::Vector2 viewPortPoint;
    Platform::Ref<SoundObjectsManager> soundObjectsManager;
    Platform::Ref<Platform::ScrollView> scrollView;
    EPickingMode pickingMode = EPickingMode::Orquestra;
    int pickingInt = 0;
    // Cursor texture resources: normal, orchestra, record, playback.
    std::vector<std::string> cursors;
    bool userAccessGranted = false;
    bool UseTouch = false;
    Platform::Ref<Platform::GameObject> checkMarkS;
    std::vector<Platform::Ref<Platform::GameObject>> tooltipS;
    Platform::Ref<Platform::GameObject> checkMarkE;
    std::vector<Platform::Ref<Platform::GameObject>> tooltipE;
    Platform::Ref<Platform::GameObject> checkMarkU;
    std::vector<Platform::Ref<Platform::GameObject>> tooltipU;
    Platform::Ref<Platform::ParticleSystem> waterDrop;
    Platform::Ref<Platform::GameObject> homeButton;

    void SetNormalMode();
    void SetOrquestraMode();
    void SetRecordMode();
    void SetPlayBackMode();
    void SetSpanishkMode();
    void SetEnglishkMode();
    void SetUkrainianMode();
    void WaterDropParticle();
    // One step of edge scrolling by the last pointer position.
    void mouseOrillas();
    // Asks the web page hosting the game to run its script function "Home"; without a
    // hosting page `homeButton` is hidden, as it would lead nowhere.
    void Home();

    void OnCreated() override;
    void OnSceneStart() override;
    void OnFrame() override;

private:
    void SetMode(const char* message, EPickingMode mode, bool recording, std::size_t cursor);
    void ShowLanguage(const char* message, int shown);
    void SetCursor(const std::string& texture, Platform::Vector2 hotspot, int cursorMode);
    void Pick(Platform::Vector2 position);
    void TouchInput();
    void MouseInput();
    void Wheel(float amount);
};
