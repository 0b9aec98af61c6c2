#pragma once

namespace Platform::Prefab {
class ComponentRegistry;
}

namespace Platform {

// The widget package's components as scene files name them: widgets and sprite widgets
// (a sprite by its name in the widget's atlas), labels, buttons, panels, sliders, the
// scroll view and labels localized by key.
void RegisterWidgetComponents(Prefab::ComponentRegistry& registry);

}  // namespace Platform
