#pragma once

namespace Platform::Prefab {
class ComponentRegistry;
}

namespace Kelvo::Framework::Managers {

// The app manager and the console as scene files name them.
void RegisterCoreComponents(Platform::Prefab::ComponentRegistry& registry);

}  // namespace Kelvo::Framework::Managers
