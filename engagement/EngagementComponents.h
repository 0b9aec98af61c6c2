#pragma once

namespace Platform::Prefab {
class ComponentRegistry;
}

namespace Kelvo::Framework::UI {

// The version update, trophies and recommendations panels and the holders of the
// recommendation slots as scene files name them.
void RegisterEngagementComponents(Platform::Prefab::ComponentRegistry& registry);

}  // namespace Kelvo::Framework::UI
