#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/Component.h"
#include "platform/engine/Transform.h"

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace Platform {

class Engine;
class Scene;

// A node of the scene tree: name, tag, own active flag, parent, ordered children and
// components. Created by Engine::CreateObject and owned by its parent (or its scene);
// hold a Ref<GameObject> to refer to one that may be destroyed.
class GameObject : public std::enable_shared_from_this<GameObject> {
public:
    GameObject(Engine& engine, std::string name);
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;
    ~GameObject();

    [[nodiscard]] Engine& engine() const noexcept { return *_engine; }
    [[nodiscard]] const std::string& name() const noexcept { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    [[nodiscard]] const std::string& tag() const noexcept { return _tag; }
    void SetTag(std::string tag) { _tag = std::move(tag); }
    [[nodiscard]] bool CompareTag(std::string_view tag) const noexcept { return _tag == tag; }

    [[nodiscard]] bool activeSelf() const noexcept { return _activeSelf; }
    // Kept up to date by SetActive and SetParent: asked on every frame of every behaviour.
    [[nodiscard]] bool activeInHierarchy() const noexcept { return _activeInHierarchy; }
    void SetActive(bool active);
    [[nodiscard]] bool IsPendingDestroy() const noexcept { return _pendingDestroy; }

    [[nodiscard]] Transform& transform() noexcept { return _transform; }
    [[nodiscard]] const Transform& transform() const noexcept { return _transform; }

    // Hierarchy. A null parent makes the object a root of its scene.
    [[nodiscard]] GameObject* parent() const noexcept { return _parent; }
    void SetParent(GameObject* parent);
    [[nodiscard]] std::size_t childCount() const noexcept { return _children.size(); }
    [[nodiscard]] GameObject& Child(std::size_t index) const { return *_children.at(index); }
    [[nodiscard]] std::vector<GameObject*> children() const;
    [[nodiscard]] int siblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    // A descendant by child name or by a path of names ("Panel/Label").
    [[nodiscard]] GameObject* FindChild(std::string_view path) const;
    [[nodiscard]] Scene& scene() const noexcept;
    [[nodiscard]] bool IsDescendantOf(const GameObject& other) const noexcept;

    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto component = std::make_shared<T>(std::forward<Args>(args)...);
        T& ref = *component;
        Attach(component);
        return ref;
    }
    template <class T>
    [[nodiscard]] T* GetComponent() const {
        for (const auto& c : _components)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsPendingDestroy()) return t;
        return nullptr;
    }
    template <class T>
    [[nodiscard]] std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (const auto& c : _components)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsPendingDestroy()) out.push_back(t);
        return out;
    }
    template <class T>
    [[nodiscard]] T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy()) return nullptr;
        if (auto* t = GetComponent<T>()) return t;
        for (const auto& child : _children)
            if (auto* t = child->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    [[nodiscard]] std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren(out, includeInactive);
        return out;
    }
    template <class T>
    [[nodiscard]] T* GetComponentInParent() const {
        for (const GameObject* o = this; o != nullptr; o = o->_parent)
            if (auto* t = o->GetComponent<T>()) return t;
        return nullptr;
    }
    [[nodiscard]] const std::vector<std::shared_ptr<Component>>& components() const noexcept { return _components; }

    // Named notifications: to this object's behaviours, or to this object and all its
    // descendants (depth first, sibling order). Active objects only.
    void SendMessage(const std::string& name, const MessageArg& arg = {});
    void BroadcastMessage(const std::string& name, const MessageArg& arg = {});

private:
    friend class Engine;
    void Attach(std::shared_ptr<Component> component);
    void Detach();
    // Recomputes activeInHierarchy here and below, after this object's flag or parent changed.
    void UpdateActiveInHierarchy() noexcept;
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy()) return;
        for (auto* t : GetComponents<T>()) out.push_back(t);
        for (const auto& child : _children) child->CollectInChildren(out, includeInactive);
    }

    Engine* _engine;
    std::string _name;
    std::string _tag = "Untagged";
    bool _activeSelf = true;
    bool _activeInHierarchy = true;
    bool _pendingDestroy = false;
    GameObject* _parent = nullptr;
    Scene* _scene = nullptr;  // set on roots; children ask their root
    std::vector<std::shared_ptr<GameObject>> _children;
    std::vector<std::shared_ptr<Component>> _components;
    Transform _transform;
};

}  // namespace Platform
