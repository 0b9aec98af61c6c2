#pragma once

namespace Platform::Prefab {
class ComponentRegistry;
}

// The game's behaviours as scene files name them.
void RegisterGameComponents(Platform::Prefab::ComponentRegistry& registry);
