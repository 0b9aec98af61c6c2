#pragma once

#include "platform/json/JsonValue.h"
#include "platform/prefab/Origin.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Platform::Prefab {

struct PrefabNode;

// The objects one file wrote (a prefab used in another file is a scope of its own): a
// path that starts with '/' begins at these roots, and no path written in the file leads
// above them.
struct PrefabScope {
    std::vector<const PrefabNode*> roots;
};

// A field of a component as the expanded file gives it.
struct FieldNode {
    std::string name;
    Json::Value value;
    Origin origin;       // where the field is written
    Origin valueOrigin;  // where its value is written: the same, or the use of a part that gave it
    // The file whose paths the value speaks of, and the object they start from.
    const PrefabScope* scope = nullptr;
    const PrefabNode* holder = nullptr;
};

struct ComponentNode {
    std::string type;
    Origin origin;  // of its "type"
    std::vector<FieldNode> fields;
};

// A value of the file with where it was written.
struct Placed {
    Json::Value value;
    Origin origin;
};

// One object of a file with its parts and parameters put in: what will be built.
struct PrefabNode {
    std::string name;
    Origin origin;
    std::optional<Placed> rect;
    std::optional<Placed> position;
    std::optional<std::string> tag;
    bool active = true;
    std::vector<ComponentNode> components;
    std::vector<std::unique_ptr<PrefabNode>> children;
    const PrefabNode* parent = nullptr;
    const PrefabScope* scope = nullptr;
};

}  // namespace Platform::Prefab
