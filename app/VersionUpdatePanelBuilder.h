#pragma once

namespace Platform {
class Engine;
class GameObject;
}  // namespace Platform
namespace Kelvo::Framework::UI {
class VersionUpdatePanel;
}

namespace PimAppContent {

// The version update panel: a title, a message, the store button with the game's icon
// and the button that plays on without updating.
Kelvo::Framework::UI::VersionUpdatePanel& BuildVersionUpdatePanel(Platform::Engine& engine, Platform::GameObject& root);

}  // namespace PimAppContent
