#pragma once

#include <memory>

namespace Platform {

class Behaviour;
class Engine;
class GameObject;
struct Transform;

// Anything attached to a scene object. Owned by its GameObject; refer to it from
// elsewhere through Ref<T>, which reads as empty once it is destroyed.
class Component : public std::enable_shared_from_this<Component> {
public:
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;
    virtual ~Component() = default;

    [[nodiscard]] GameObject& gameObject() const noexcept { return *_gameObject; }
    [[nodiscard]] Transform& transform() const noexcept;
    [[nodiscard]] Engine& engine() const noexcept;
    [[nodiscard]] bool IsPendingDestroy() const noexcept { return _pendingDestroy; }

private:
    friend class GameObject;
    friend class Engine;
    GameObject* _gameObject = nullptr;
    Behaviour* _behaviour = nullptr;  // this, when it is one: the engine's walks need no cast
    bool _pendingDestroy = false;
};

}  // namespace Platform
