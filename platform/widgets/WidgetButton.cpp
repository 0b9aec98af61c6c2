/*
 * Passes the object's "OnClick" message on as the button's own signal.
 */
#include "platform/widgets/WidgetButton.h"

namespace Platform {

void WidgetButton::OnCreated() {
    Receive("OnClick", [this] { _onClick.Emit(); });
}

}  // namespace Platform
