/*
 * Listens for language changes while active and writes the text of its key into the object's
 * label.
 */
#include "platform/widgets/WidgetLocalize.h"

#include "platform/engine/Engine.h"
#include "platform/widgets/WidgetLabel.h"
#include "platform/widgets/WidgetLocalization.h"

namespace Platform {

void WidgetLocalize::OnActivated() {
    _changed = WidgetLocalization::Of(engine()).changed().Connect([this] { Show(); });
    // The signal tells only of later changes, so the current text is set here.
    Show();
}

void WidgetLocalize::OnDeactivated() { _changed.Disconnect(); }

void WidgetLocalize::Show() {
    if (auto* label = gameObject().GetComponent<WidgetLabel>()) label->text = WidgetLocalization::Of(engine()).Get(key);
}

}  // namespace Platform
