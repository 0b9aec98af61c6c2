/*
 * Compares modes anew on each frame, so the controller need not announce a change.
 */
#include "game/ModeSelection.h"

#include "game/PickingManager.h"

void ModeSelection::OnFrame() {
    if (!pick) return;
    for (const auto& button : buttons)
        if (button.face) button.face->SetSpriteName(button.mode == pick->pickingMode ? selectedFace : plainFace);
}
