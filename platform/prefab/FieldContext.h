#pragma once

#include "platform/prefab/PrefabNode.h"

#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace Platform {
class AudioClip;
class Engine;
class SpriteAtlas;
}  // namespace Platform

namespace Platform::Prefab {

class ComponentRegistry;
class ComponentType;
class SceneFile;

// What checking one file shares: the engine whose resources and languages it checks
// against, the components, the colours its libraries name, and the atlases it loaded once.
struct LoadSession {
    Engine& engine;
    const ComponentRegistry& registry;
    const std::map<std::string, Placed, std::less<>>& colours;
    std::map<std::string, std::shared_ptr<SpriteAtlas>, std::less<>> atlases;
};

// What a field's kind sees while its file is checked: the value and where it was written,
// the component's other fields, the objects that paths name, and the resources. Every
// refusal is a PrefabError naming where the mistake is.
class FieldContext {
public:
    FieldContext(LoadSession& session, const FieldNode& field, const ComponentNode& component)
        : _session(session), _field(field), _component(component) {}

    [[nodiscard]] const Json::Value& value() const noexcept { return _field.value; }
    [[nodiscard]] const Origin& origin() const noexcept { return _field.valueOrigin; }
    [[nodiscard]] const std::string& fieldName() const noexcept { return _field.name; }
    [[nodiscard]] const std::string& componentName() const noexcept { return _component.type; }
    [[nodiscard]] Engine& engine() const noexcept { return _session.engine; }
    [[nodiscard]] const ComponentRegistry& registry() const noexcept { return _session.registry; }

    // The value the same component's field `name` is given, if any.
    [[nodiscard]] const Json::Value* Sibling(std::string_view name) const;

    // The object a path names, from the object of the field's component: names of
    // children joined by '/', ".." the parent, "." the object itself; a path that starts
    // with '/' begins at the roots of the file it is written in. None leads out of that file.
    [[nodiscard]] const PrefabNode& Object(const Json::Value& path, const Origin& at) const;
    // The place among `node`'s components of the first one that `matches`; a message
    // names what is wanted and the path as written when there is none.
    [[nodiscard]] std::size_t ComponentOn(const PrefabNode& node,
                                          const std::function<bool(const ComponentType&)>& matches,
                                          const std::string& wanted, const std::string& path, const Origin& at) const;

    // A sound resource, the engine's one clip of it (AudioClips); none is an error.
    [[nodiscard]] std::shared_ptr<AudioClip> Clip(const std::string& name, const Origin& at) const;
    [[nodiscard]] std::shared_ptr<SpriteAtlas> Atlas(const std::string& name, const Origin& at) const;
    // Refuses a picture resource (PNG) that does not exist.
    void RequirePicture(const std::string& name, const Origin& at) const;
    // A colour the part libraries name.
    [[nodiscard]] const Placed* Colour(std::string_view name) const;

private:
    LoadSession& _session;
    const FieldNode& _field;
    const ComponentNode& _component;
};

}  // namespace Platform::Prefab
