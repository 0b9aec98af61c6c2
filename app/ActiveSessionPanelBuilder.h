#pragma once

namespace Platform {
class Engine;
class GameObject;
}  // namespace Platform
namespace Kelvo::Framework::UI {
class ActiveSessionPanel;
}

namespace PimAppContent {

// The active-session panel: a greeting, the stored player's name, and the buttons that
// confirm or deny that player. `loginContent` is the login panel's content, which it
// activates when it hands over to the login panel.
Kelvo::Framework::UI::ActiveSessionPanel& BuildActiveSessionPanel(Platform::Engine& engine, Platform::GameObject& root,
                                                                  Platform::GameObject& loginContent);

}  // namespace PimAppContent
