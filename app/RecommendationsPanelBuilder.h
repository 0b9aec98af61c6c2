#pragma once

namespace Platform {
class Engine;
class GameObject;
}  // namespace Platform

namespace Kelvo::Framework::UI {
class PimAppUI;
}

namespace PimAppContent {

// The recommendations panel (three slots and the single-app slot) under the UI root's
// object `uiObject`, and the holder of its slots, which fills them from the service or
// from installed apps.
void BuildRecommendations(Platform::Engine& engine, Platform::GameObject& uiObject,
                          Kelvo::Framework::UI::PimAppUI& root);

}  // namespace PimAppContent
