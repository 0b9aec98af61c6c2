#pragma once

namespace Platform::Prefab {
class ComponentRegistry;
}

namespace PimAppContent {

// Every component the app's scene files may name: each folder's own, the start-up road
// and the UI root (whose fields hold the panels of every folder above ui/).
[[nodiscard]] const Platform::Prefab::ComponentRegistry& AppComponents();

}  // namespace PimAppContent
