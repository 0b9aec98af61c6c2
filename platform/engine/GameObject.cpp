/*
 * Keeps the parent and child links of scene objects consistent, along with their cached active
 * state and their place among siblings, and hands the consequences to the engine. A move detaches
 * an object, links it anew, recomputes the cached flags and then lets RefreshActivation() notify,
 * so behaviours see the finished tree. Lookups climb to the root for the scene and descend by
 * name. Messages go to active objects, parents before children.
 */
#include "platform/engine/GameObject.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Scene.h"

#include <algorithm>

namespace Platform {

namespace {

template <class Vec, class T>
auto FindShared(Vec& items, const T* item) {
    return std::find_if(items.begin(), items.end(), [item](const auto& p) { return p.get() == item; });
}

}  // namespace

GameObject::GameObject(Engine& engine, std::string name) : _engine(&engine), _name(std::move(name)) {}

GameObject::~GameObject() = default;

// Each object reads its parent's new value, so parents must be visited first. A child whose own
// flag is off stays false, and its branch is left alone.
void GameObject::UpdateActiveInHierarchy() noexcept {
    WalkTree(*this, [](GameObject& o) {
        const bool active = o._activeSelf && (o._parent == nullptr || o._parent->_activeInHierarchy);
        if (active == o._activeInHierarchy) return false;  // nothing below changes either
        o._activeInHierarchy = active;
        return true;
    });
}

void GameObject::SetActive(bool active) {
    if (_activeSelf == active) return;
    _activeSelf = active;
    UpdateActiveInHierarchy();
    _engine->RefreshActivation(*this);
}

Scene& GameObject::scene() const noexcept {
    const GameObject* root = this;
    while (root->_parent != nullptr) root = root->_parent;
    return *root->_scene;
}

bool GameObject::IsDescendantOf(const GameObject& other) const noexcept {
    for (const GameObject* o = _parent; o != nullptr; o = o->_parent)
        if (o == &other) return true;
    return false;
}

std::vector<GameObject*> GameObject::children() const {
    std::vector<GameObject*> out;
    out.reserve(_children.size());
    for (const auto& c : _children) out.push_back(c.get());
    return out;
}

// Leaves _parent and _scene untouched for the caller to set. The caller must hold a shared_ptr,
// because the erase may drop the last one.
void GameObject::Detach() {
    auto& siblings = _parent != nullptr ? _parent->_children : _scene->_roots;
    auto it = FindShared(siblings, this);
    if (it != siblings.end()) siblings.erase(it);
    _engine->TreeChanged();
}

void GameObject::SetParent(GameObject* parent) {
    if (parent == _parent) return;
    if (parent != nullptr && (parent == this || parent->IsDescendantOf(*this))) return;  // no cycles
    auto self = shared_from_this();
    // Read before _parent changes: scene() climbs through it, and an object made a root stays in
    // that scene.
    Scene& home = parent != nullptr ? parent->scene() : scene();
    Detach();
    _parent = parent;
    if (parent != nullptr) {
        _scene = nullptr;
        parent->_children.push_back(self);
    } else {
        _scene = &home;
        home._roots.push_back(self);
    }
    UpdateActiveInHierarchy();
    _engine->RefreshActivation(*this);
}

int GameObject::siblingIndex() const {
    const auto& siblings = _parent != nullptr ? _parent->_children : _scene->_roots;
    return static_cast<int>(FindShared(siblings, this) - siblings.begin());
}

void GameObject::SetSiblingIndex(int index) {
    auto& siblings = _parent != nullptr ? _parent->_children : _scene->_roots;
    auto self = shared_from_this();
    // Removed first, so the index counts among the others: in A, B, C, moving A to 1 gives B, A,
    // C, and 9 is clamped to 2, the end.
    siblings.erase(FindShared(siblings, this));
    const auto clamped = std::clamp(index, 0, static_cast<int>(siblings.size()));
    siblings.insert(siblings.begin() + clamped, self);
    _engine->TreeChanged();
}

void GameObject::SetAsLastSibling() {
    auto& siblings = _parent != nullptr ? _parent->_children : _scene->_roots;
    SetSiblingIndex(static_cast<int>(siblings.size()));
}

// Goes on to the next child of the same name when the rest of the path fails: with two children
// "Panel", "Panel/Label" finds the Label under the second if the first has none. Active flags do
// not count.
GameObject* GameObject::FindChild(std::string_view path) const {
    const auto slash = path.find('/');
    const auto head = path.substr(0, slash);
    for (const auto& child : _children) {
        if (child->_name != head) continue;
        if (slash == std::string_view::npos) return child.get();
        if (auto* found = child->FindChild(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

// The back pointers are set first, because OnComponentAdded() may run OnCreated at once, before
// AddComponent() returns.
void GameObject::Attach(std::shared_ptr<Component> component) {
    component->_gameObject = this;
    component->_behaviour = dynamic_cast<Behaviour*>(component.get());
    _components.push_back(component);
    _engine->OnComponentAdded(*component);
}

void GameObject::SendMessage(const std::string& name, const MessageArg& arg) {
    if (!activeInHierarchy()) return;
    const auto components = _components;  // a receiver may add or remove components
    for (const auto& c : components)
        if (Behaviour* b = c->_behaviour; b && !c->IsPendingDestroy()) b->Deliver(name, arg);
}

void GameObject::BroadcastMessage(const std::string& name, const MessageArg& arg) {
    if (!activeInHierarchy()) return;
    SendMessage(name, arg);
    // The copy keeps the children alive and in order if a receiver moves them; inactive ones
    // return at their own check.
    const auto children = _children;
    for (const auto& child : children) child->BroadcastMessage(name, arg);
}

std::vector<GameObject*> Scene::rootObjects() const {
    std::vector<GameObject*> out;
    out.reserve(_roots.size());
    for (const auto& r : _roots) out.push_back(r.get());
    return out;
}

}  // namespace Platform
