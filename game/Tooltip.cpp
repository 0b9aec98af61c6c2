/*
 * Keeps the panel's alpha and `state` in step, 1 with true and 0 with false; without a panel only
 * `state` changes.
 */
#include "game/Tooltip.h"

#include "platform/engine/GameObject.h"

using namespace Platform;

void Tooltip::OnCreated() {
    panel = gameObject().GetComponent<WidgetPanel>();
    ShowAlpha();
    if (gameObject().name() == "Tooltip_norm") Hide();
}

void Tooltip::ShowAlpha() {
    if (panel) panel->SetAlpha(1.0f);
    state = true;
}

void Tooltip::Hide() {
    if (panel) panel->SetAlpha(0.0f);
    state = false;
}

void Tooltip::Show() {
    if (state) {
        Hide();
    } else {
        ShowAlpha();
    }
}
