/*
 * Answers the questions a field's kind asks while a scene file is checked: what a path points at,
 * which component on a node fits, and whether a named resource exists. Paths are walked over the
 * tree of PrefabNodes, before any object is built, and the results are nodes and positions that
 * can be looked up again in each build. Failures are thrown through the origin the caller passes,
 * so the message names the place in the file. Atlases are kept in the session, which contexts made
 * from the same session share.
 */
#include "platform/prefab/FieldContext.h"

#include "platform/audio/AudioClips.h"
#include "platform/engine/Engine.h"
#include "platform/prefab/ComponentRegistry.h"
#include "platform/storage/Resources.h"
#include "platform/widgets/SpriteAtlas.h"

#include <algorithm>

namespace Platform::Prefab {

namespace {

bool IsRootOf(const PrefabNode& node, const PrefabScope& scope) {
    return std::find(scope.roots.begin(), scope.roots.end(), &node) != scope.roots.end();
}

// The one object called `name` among `candidates`.
template <class Candidates, class Get>
const PrefabNode& Named(const Candidates& candidates, Get get, std::string_view name, const std::string& path,
                        const std::string& where, const Origin& at) {
    // The search goes on after the first match to count the rest: siblings may share a name, and a
    // path that could mean two of them is refused instead of taking the first.
    const PrefabNode* found = nullptr;
    int count = 0;
    for (const auto& candidate : candidates) {
        const PrefabNode& node = get(candidate);
        if (node.name == name) {
            found = found == nullptr ? &node : found;
            ++count;
        }
    }
    if (count == 0) throw at.Error("the path '" + path + "' names nothing: no '" + std::string(name) + "' " + where);
    if (count > 1)
        throw at.Error("the path '" + path + "' is not clear: " + std::to_string(count) + " objects called '" +
                       std::string(name) + "' " + where);
    return *found;
}

}  // namespace

// The loop does not stop at a match, so if a name occurs twice the last field wins. The pointer
// leads into the component's own fields and is null when the name is not given.
const Json::Value* FieldContext::Sibling(std::string_view name) const {
    const Json::Value* found = nullptr;
    for (const auto& field : _component.fields)
        if (field.name == name) found = &field.value;
    return found;
}

// Takes one step per name. From "/Panel/Title" the leading '/' is dropped, "Panel" is sought among
// the scope's roots, and "Title" is left for the loop, which seeks it among Panel's children. A
// path without the '/' starts at the field's holder. One trailing '/' changes nothing, as the rest
// is then empty.
const PrefabNode& FieldContext::Object(const Json::Value& path, const Origin& at) const {
    if (!path.Is(Json::Value::Kind::String)) throw at.Error("a path must be a text");
    const std::string& text = path.AsString();
    if (text.empty()) throw at.Error("an empty path names nothing ('.' is the object itself)");
    const PrefabScope& scope = *_field.scope;
    const PrefabNode* node = _field.holder;
    std::string_view rest = text;
    if (rest.front() == '/') {
        rest.remove_prefix(1);
        const auto end = rest.find('/');
        node = &Named(
            scope.roots, [](const PrefabNode* root) -> const PrefabNode& { return *root; }, rest.substr(0, end), text,
            "at the top of the file", at);
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    }
    while (!rest.empty()) {
        const auto end = rest.find('/');
        const std::string_view step = rest.substr(0, end);
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
        if (step == ".") continue;
        if (step == "..") {
            // The scope's roots are checked as well as the parent pointer, so a root that does
            // have a parent still ends the walk and the path stays within its file.
            if (IsRootOf(*node, scope) || node->parent == nullptr)
                throw at.Error("the path '" + text + "' leads out of its file");
            node = node->parent;
            continue;
        }
        node = &Named(
            node->children, [](const std::unique_ptr<PrefabNode>& child) -> const PrefabNode& { return *child; }, step,
            text, "in '" + node->name + "'", at);
    }
    return *node;
}

// The result is an index into all of the node's components, counting those that do not match: with
// a match in second and third place it is 1. Components whose type is not registered are passed
// over.
std::size_t FieldContext::ComponentOn(const PrefabNode& node, const std::function<bool(const ComponentType&)>& matches,
                                      const std::string& wanted, const std::string& path, const Origin& at) const {
    for (std::size_t i = 0; i < node.components.size(); ++i) {
        const ComponentType* type = registry().Find(node.components[i].type);
        if (type != nullptr && matches(*type)) return i;
    }
    throw at.Error("no " + wanted + " on '" + path + "'");
}

std::shared_ptr<AudioClip> FieldContext::Clip(const std::string& name, const Origin& at) const {
    std::string error;
    auto clip = AudioClips::Of(engine()).Get(name, error);
    // The error text tells a missing sound from one that exists but cannot be read, so each gets
    // its own message.
    if (!clip && error == AudioClips::NO_SUCH_SOUND) throw at.Error("no sound '" + name + "'");
    if (!clip) throw at.Error("the sound '" + name + "' does not read: " + error);
    return clip;
}

std::shared_ptr<SpriteAtlas> FieldContext::Atlas(const std::string& name, const Origin& at) const {
    if (const auto found = _session.atlases.find(name); found != _session.atlases.end()) return found->second;
    // Resolving first separates a missing atlas from one that fails to load. Only a loaded atlas
    // reaches the cache below, since both failures throw.
    if (!engine().resources().Resolve(name, {".json"})) throw at.Error("no sprite atlas '" + name + "'");
    auto atlas = SpriteAtlas::Load(engine().resources(), name, engine().log());
    if (!atlas) throw at.Error("the sprite atlas '" + name + "' does not read (the log says why)");
    _session.atlases.emplace(name, atlas);
    return atlas;
}

void FieldContext::RequirePicture(const std::string& name, const Origin& at) const {
    // Checks only that the name resolves to a PNG; the picture is not loaded here.
    if (!engine().resources().Resolve(name, {".png"})) throw at.Error("no picture '" + name + "'");
}

// Null when no library names the colour, leaving the error to the caller. The pointer leads into
// the session's map, so it must not outlive that map.
const Placed* FieldContext::Colour(std::string_view name) const {
    const auto found = _session.colours.find(name);
    return found != _session.colours.end() ? &found->second : nullptr;
}

}  // namespace Platform::Prefab
