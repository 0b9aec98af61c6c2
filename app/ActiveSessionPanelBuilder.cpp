/*
 * Builds the active-session panel in code: the component, a content node under it, and the
 * captions, name label and two buttons inside that node. The panel receives references to its own
 * content, to the login content and to the name label, which gets no text here. The buttons reach
 * the panel through On.
 */
#include "app/ActiveSessionPanelBuilder.h"

#include "accounts/ActiveSessionPanel.h"
#include "app/PanelParts.h"
#include "platform/engine/Engine.h"

namespace PimAppContent {

using namespace PanelParts;
using Kelvo::Framework::UI::ActiveSessionPanel;
using Platform::Ref;

namespace {

// Binds a button to a panel method through a Ref instead of a plain reference, so a press after
// the panel is gone does nothing.
std::function<void()> On(ActiveSessionPanel& panel, void (ActiveSessionPanel::*operation)()) {
    return [self = Ref<ActiveSessionPanel>(panel), operation] {
        if (self) (self.Get()->*operation)();
    };
}

}  // namespace

ActiveSessionPanel& BuildActiveSessionPanel(Platform::Engine& engine, Platform::GameObject& root,
                                            Platform::GameObject& loginContent) {
    auto& panel = Panel<ActiveSessionPanel>(engine, root, "ActiveSessionPanel");
    auto& content = Node(engine, "PanelActiveSession", panel.gameObject());
    panel.PanelActiveSession = content;
    panel.panelL = loginContent;
    Caption(engine, "Title", content, {0, 200}, {700, 70}, "ACTIVE_SESSION_TITLE", 44);
    auto& name = Placed(engine, "UserName", content, {0.5f, 0.5f}, {0, 90}, {700, 80});
    auto& label = name.AddComponent<Platform::Toolkit::Text>();
    label.fontSize = 52;
    label.color = MAKER_MAGENTA;
    label.raycastTarget = false;
    panel.userNameLabel = label;
    Caption(engine, "Question", content, {0, -10}, {720, 70}, "ACTIVE_SESSION_QUESTION", 28);
    TextButton(engine, "ConfirmButton", content, {0, -110}, {420, 76}, "CONFIRM_USER_BUTTON", MAKER_MAGENTA,
               On(panel, &ActiveSessionPanel::ConfirmUser));
    TextButton(engine, "DenyButton", content, {0, -205}, {420, 60}, "DENY_USER_BUTTON", SOFT_MAGENTA,
               On(panel, &ActiveSessionPanel::DenyUser));
    return panel;
}

}  // namespace PimAppContent
