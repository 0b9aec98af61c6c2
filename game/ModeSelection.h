#pragma once

#include "game/EPickingMode.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"
#include "platform/widgets/SpriteWidget.h"

#include <string>
#include <vector>

class PickingManager;

// Shows which play mode is on: the button of the controller's current mode wears the
// selected face, the others the plain one.
class ModeSelection : public Platform::Behaviour {
public:
    struct Button {
        EPickingMode mode;
        Platform::Ref<Platform::SpriteWidget> face;
    };
    Platform::Ref<PickingManager> pick;
    std::vector<Button> buttons;
    std::string plainFace = "tile";
    std::string selectedFace = "tile_on";

    void OnSceneStart() override { OnFrame(); }
    void OnFrame() override;
};
