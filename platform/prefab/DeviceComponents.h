#pragma once

namespace Platform::Prefab {

class ComponentRegistry;

// The components of the layers below the toolkit as scene files name them (their folders
// cannot know of scene files): audio sources, cameras, animations, particle systems.
void RegisterDeviceComponents(ComponentRegistry& registry);

}  // namespace Platform::Prefab
