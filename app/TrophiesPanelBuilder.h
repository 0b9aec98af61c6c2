#pragma once

namespace Platform {
class Engine;
class GameObject;
}  // namespace Platform
namespace Kelvo::Framework::UI {
class TrophiesPanel;
}

namespace PimAppContent {

// The trophies panel: a title, the cup, the count and the button that closes it.
Kelvo::Framework::UI::TrophiesPanel& BuildTrophiesPanel(Platform::Engine& engine, Platform::GameObject& root);

}  // namespace PimAppContent
