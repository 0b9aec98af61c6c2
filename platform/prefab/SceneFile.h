#pragma once

#include "platform/json/JsonValue.h"
#include "platform/math/Vector3.h"
#include "platform/prefab/BuiltObjects.h"
#include "platform/prefab/ComponentType.h"
#include "platform/prefab/PrefabExpander.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Platform {
class Engine;
class GameObject;
}  // namespace Platform

namespace Platform::Toolkit {
class RectTransform;
}

namespace Platform::Prefab {

class ComponentRegistry;

// A scene file (see PrefabExpander) read, expanded and checked against the registered
// components, ready to build. A file that names an unknown component, field, operation or
// part, a missing sound, picture or language entry, a path to nothing, or a value of the
// wrong kind is refused whole with a PrefabError, before anything is built.
//
// An object's "rect" is "stretch" (its parent's rectangle), {"anchor", "position", "size"}
// (a fixed size centred on the anchor, anchor [0.5, 0.5] unless given) or {"anchorMin",
// "anchorMax", "offsetMin", "offsetMax", "pivot"}; it gets the object a RectTransform
// before its components. "position" is its local position, [x, y] or [x, y, z].
class SceneFile {
public:
    // The resource `name` ("panels/LoginPanel") with the file parameters given.
    [[nodiscard]] static std::shared_ptr<const SceneFile> Load(Engine& engine, const ComponentRegistry& registry,
                                                               std::string_view name,
                                                               const Json::Value::Object& parameters = {});
    // `text`, named `name` in messages and as the file its paths speak of.
    [[nodiscard]] static std::shared_ptr<const SceneFile> FromText(Engine& engine, const ComponentRegistry& registry,
                                                                   std::string_view name, const std::string& text,
                                                                   const Json::Value::Object& parameters = {});

    // Its objects, under `parent` or as roots of the active scene, in a construction scope:
    // the behaviours are created once every field of every object is set.
    std::vector<GameObject*> Build(Engine& engine, GameObject* parent = nullptr) const;
    [[nodiscard]] std::size_t rootCount() const noexcept { return _file.roots.size(); }

private:
    struct CompiledComponent {
        const ComponentType* type;
        std::vector<ComponentType::Setter> setters;
    };
    struct CompiledNode {
        const PrefabNode* node;
        std::function<void(Toolkit::RectTransform&)> rect;
        std::optional<Vector3> position;
        std::vector<CompiledComponent> components;
    };

    SceneFile() = default;
    static std::shared_ptr<const SceneFile> Compile(Engine& engine, const ComponentRegistry& registry,
                                                    ExpandedFile file);
    GameObject& Create(Engine& engine, const PrefabNode& node, GameObject* parent, BuiltObjects& built,
                       std::size_t& next) const;

    ExpandedFile _file;
    std::vector<CompiledNode> _nodes;  // in tree order
};

// Loads and builds in one go.
std::vector<GameObject*> Instantiate(Engine& engine, const ComponentRegistry& registry, std::string_view name,
                                     GameObject* parent = nullptr, const Json::Value::Object& parameters = {});

}  // namespace Platform::Prefab
