#pragma once

namespace Platform::Prefab {
class ComponentRegistry;
}

namespace Kelvo::Framework::UI {

// The account panels and their helpers as scene files name them.
void RegisterAccountComponents(Platform::Prefab::ComponentRegistry& registry);

}  // namespace Kelvo::Framework::UI
