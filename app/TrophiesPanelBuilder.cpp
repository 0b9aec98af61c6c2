/*
 * Builds the trophies panel under the given root and gives the panel component its content node
 * and count label. The close button reaches the panel through a Ref.
 */
#include "app/TrophiesPanelBuilder.h"

#include "app/PanelParts.h"
#include "engagement/TrophiesPanel.h"
#include "platform/engine/Engine.h"

namespace PimAppContent {

using namespace PanelParts;
using Kelvo::Framework::UI::TrophiesPanel;

TrophiesPanel& BuildTrophiesPanel(Platform::Engine& engine, Platform::GameObject& root) {
    auto& panel = Panel<TrophiesPanel>(engine, root, "TrophiesPanel", {560, 500});
    auto& content = Node(engine, "PanelTrophies", panel.gameObject());
    panel.panelTrophies = content;
    Caption(engine, "Title", content, {0, 190}, {520, 60}, "TROPHIES_TITLE", 40);
    Placed(engine, "Cup", content, {0.5f, 0.5f}, {-70, 45}, {170, 170})
        .AddComponent<Platform::Toolkit::Image>()
        .sprite = "PimApp/Trophy";
    auto& amount = Placed(engine, "Amount", content, {0.5f, 0.5f}, {90, 45}, {160, 120});
    auto& label = amount.AddComponent<Platform::Toolkit::Text>();
    label.fontSize = 96;
    label.color = MAKER_MAGENTA;
    label.raycastTarget = false;
    // The label shows trophiesToShow as it stands at build time; the reference stored next lets
    // the panel reach the label afterwards.
    label.text = std::to_string(panel.trophiesToShow);
    panel.trophiesAmount = label;
    TextButton(engine, "CloseButton", content, {0, -170}, {380, 76}, "TROPHIES_CLOSE_BUTTON", MAKER_MAGENTA,
               [self = Platform::Ref<TrophiesPanel>(panel)] {
                   // Tested at the click, so nothing happens when the Ref has no panel behind it.
                   if (self) self->Close();
               });
    return panel;
}

}  // namespace PimAppContent
