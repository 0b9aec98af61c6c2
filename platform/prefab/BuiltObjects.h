#pragma once

#include <cstddef>
#include <unordered_map>
#include <vector>

namespace Platform {
class Component;
class GameObject;
}  // namespace Platform

namespace Platform::Prefab {

struct PrefabNode;

// What one build made of each node of a file: its object and its components, in the
// node's order, so that references are set to the objects of this build.
class BuiltObjects {
public:
    void AddObject(const PrefabNode& node, GameObject& object) { _built[&node].object = &object; }
    void AddComponent(const PrefabNode& node, Component& component) { _built[&node].components.push_back(&component); }

    [[nodiscard]] GameObject& Object(const PrefabNode& node) const { return *_built.at(&node).object; }
    [[nodiscard]] Component& ComponentAt(const PrefabNode& node, std::size_t index) const {
        return *_built.at(&node).components.at(index);
    }

private:
    struct Entry {
        GameObject* object = nullptr;
        std::vector<Component*> components;
    };
    std::unordered_map<const PrefabNode*, Entry> _built;
};

}  // namespace Platform::Prefab
