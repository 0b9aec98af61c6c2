#pragma once

namespace Platform::Prefab {
class ComponentRegistry;
}

namespace Kelvo::Framework::UI {

// The terms and privacy panel as scene files name it.
void RegisterCatalogComponents(Platform::Prefab::ComponentRegistry& registry);

}  // namespace Kelvo::Framework::UI
