#pragma once

namespace Platform::Prefab {
class ComponentRegistry;
}

namespace Kelvo::Framework::UI {

// The platform UI's components as scene files name them (the UI root, whose fields hold
// the panels of the folders above, is the app's to register), and the parental gate as
// the guard of every way out a file's control takes.
void RegisterUiComponents(Platform::Prefab::ComponentRegistry& registry);

}  // namespace Kelvo::Framework::UI
