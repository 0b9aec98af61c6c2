/*
 * Builds the version update panel under the given root and gives the panel component its content
 * node and store button. The panel can be left in two ways: the store button asks ParentalGate
 * before it calls openStore, while the continue button calls ContinueWithoutUpdate at once.
 */
#include "app/VersionUpdatePanelBuilder.h"

#include "app/PanelParts.h"
#include "engagement/VersionUpdatePanel.h"
#include "platform/engine/Engine.h"
#include "ui/ButtonScale.h"
#include "ui/ButtonSound.h"
#include "ui/ParentalGate.h"

namespace PimAppContent {

using namespace PanelParts;
using Kelvo::Framework::UI::VersionUpdatePanel;
using Platform::Ref;

VersionUpdatePanel& BuildVersionUpdatePanel(Platform::Engine& engine, Platform::GameObject& root) {
    auto& panel = Panel<VersionUpdatePanel>(engine, root, "VersionUpdatePanel");
    auto& content = Node(engine, "PanelUpdate", panel.gameObject());
    panel.panelUpdate = content;
    Caption(engine, "Title", content, {0, 210}, {740, 70}, "UPDATE_TITLE", 42);
    Caption(engine, "Message", content, {0, 140}, {740, 60}, "UPDATE_MESSAGE", 28);

    // The store button is the game's icon (OnShow puts it on the face), named below.
    auto& store = Placed(engine, "StoreButton", content, {0.5f, 0.5f}, {0, 10}, {170, 170});
    store.AddComponent<Platform::Toolkit::Image>();
    auto& button = store.AddComponent<Platform::Toolkit::Button>();
    button.onClick
        .Connect([self = Ref<VersionUpdatePanel>(panel)] {
            // The gate gets its own callback with a copy of the Ref, so that callback doesn't
            // depend on the captures of the click handler around it.
            if (self) Kelvo::Framework::UI::ParentalGate::Request(*self, [self] { self->openStore(); });
        })
        .Release();
    store.AddComponent<Kelvo::Framework::UI::ButtonScale>();
    store.AddComponent<Kelvo::Framework::UI::ButtonSound>().audioClip = Sound(engine, "Click");
    // The stored reference is to the Button component, on the same object as the Image that shows
    // the icon.
    panel.button = button;
    Caption(engine, "StoreCaption", content, {0, -100}, {600, 44}, "UPDATE_BUTTON", 26);

    TextButton(engine, "ContinueButton", content, {0, -195}, {420, 72}, "UPDATE_LATER_BUTTON", MAKER_MAGENTA,
               [self = Ref<VersionUpdatePanel>(panel)] {
                   if (self) self->ContinueWithoutUpdate();
               });
    return panel;
}

}  // namespace PimAppContent
