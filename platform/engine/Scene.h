#pragma once

#include <memory>
#include <string>
#include <vector>

namespace Platform {

class GameObject;

enum class LoadSceneMode { Single, Additive };

// A loaded scene: the root objects it owns, in sibling order.
class Scene {
public:
    Scene(int buildIndex, std::string name, bool persistent)
        : _buildIndex(buildIndex), _name(std::move(name)), _persistent(persistent) {}

    [[nodiscard]] int buildIndex() const noexcept { return _buildIndex; }
    [[nodiscard]] const std::string& name() const noexcept { return _name; }
    // The scene of objects that survive scene loads.
    [[nodiscard]] bool persistent() const noexcept { return _persistent; }
    [[nodiscard]] std::vector<GameObject*> rootObjects() const;

private:
    friend class GameObject;
    friend class Engine;
    int _buildIndex;
    std::string _name;
    bool _persistent;
    std::vector<std::shared_ptr<GameObject>> _roots;
};

}  // namespace Platform
