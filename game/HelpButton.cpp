/*
 * Calls `Show` on each `Tooltip` the engine finds, if any.
 */
#include "game/HelpButton.h"

#include "game/Tooltip.h"
#include "platform/engine/Engine.h"

void HelpButton::ToggleTooltips() {
    for (Tooltip* tooltip : engine().FindObjectsOfType<Tooltip>()) tooltip->Show();
}
