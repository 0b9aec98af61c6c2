#pragma once

namespace Platform::Prefab {
class ComponentRegistry;
}

namespace Kelvo::Framework::Managers {

// The key-value cache as scene files name it.
void RegisterPersistenceComponents(Platform::Prefab::ComponentRegistry& registry);

}  // namespace Kelvo::Framework::Managers
