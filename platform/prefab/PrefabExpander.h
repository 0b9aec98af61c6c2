#pragma once

#include "platform/json/JsonValue.h"
#include "platform/prefab/PrefabNode.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Platform {
class Resources;
}

namespace Platform::Prefab {

// A scene file with every part and prefab it uses put in place: the objects to build, the
// scopes their paths speak of, and the colours its part libraries name.
struct ExpandedFile {
    std::vector<std::unique_ptr<PrefabNode>> roots;
    std::vector<std::unique_ptr<PrefabScope>> scopes;
    std::map<std::string, Placed, std::less<>> colours;
};

// Reads scene files and puts their parts and prefabs in place. A file is a JSON object:
//   "uses": ["panels/parts"]      part libraries: files of "parts", "colours" and "uses"
//   "parameters": {"sheet": "X"}  what ${sheet} stands for in the file (null: whoever uses
//                                 the file gives it); also what a part used in this file
//                                 gets for a parameter of that name left out
//   "parts": {"Name": {"parameters": {"p": default or null}, "objects": [...]}}
//   "colours": {"ink": [0.2, 0.2, 0.2]}
//   "objects": [...]              its roots
// An object is {"name", "tag", "active", "rect", "position", "components": [{"type",
// "fields"}], "children"}. A part use {"part", "with", "each", "active", "components",
// "children"} stands for the part's objects, once per element of "each" (objects whose
// members are parameters too); what it adds goes to the part's one root. A prefab use
// {"prefab", "with", "active", "set": {"Component": {fields}}} stands for another file's
// objects, "set" giving fields of its root's components. "${name}" is a parameter's
// value; inside a longer text, its text.
class PrefabExpander {
public:
    explicit PrefabExpander(const Resources& resources) : _resources(resources) {}

    // The resource `name` ("panels/LoginPanel"), or `text` read as it when given; throws
    // PrefabError.
    [[nodiscard]] ExpandedFile Expand(std::string_view name, const std::string* text,
                                      const Json::Value::Object& parameters) const;

    // How messages name the file of resource `name`.
    [[nodiscard]] static std::string DisplayName(std::string_view name);

private:
    const Resources& _resources;
};

}  // namespace Platform::Prefab
