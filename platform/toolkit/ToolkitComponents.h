#pragma once

namespace Platform::Prefab {
class ComponentRegistry;
}

namespace Platform::Toolkit {

// The toolkit's components as scene files name them: canvases, images, labels, the
// controls with their events, interaction groups, layout.
void RegisterToolkitComponents(Prefab::ComponentRegistry& registry);

}  // namespace Platform::Toolkit
