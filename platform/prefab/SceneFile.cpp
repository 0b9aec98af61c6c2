/*
 * Turns an expanded prefab file into live objects in two phases. Compile checks the whole tree and
 * reduces each rect, position and field to a ready value or function, throwing at the first
 * mistake, before Build creates any object. Build then replays these results: it creates the full
 * tree with its components, runs the setters, and switches inactive objects off last. The phases
 * meet in _nodes, which holds one entry per node in the order WalkNodes visits them, and Create
 * has to walk in that same order.
 */
#include "platform/prefab/SceneFile.h"

#include "platform/engine/Engine.h"
#include "platform/prefab/ComponentRegistry.h"
#include "platform/prefab/FieldContext.h"
#include "platform/prefab/FieldKinds.h"
#include "platform/toolkit/RectTransform.h"

namespace Platform::Prefab {

namespace {

using Json::Value;
using Toolkit::RectTransform;

// Visits a parent before its children and siblings in file order. Create counts through _nodes in
// this order, so neither walk may change alone.
template <class Visit>
void WalkNodes(const std::vector<std::unique_ptr<PrefabNode>>& nodes, Visit&& visit) {
    for (const auto& node : nodes) {
        visit(*node);
        WalkNodes(node->children, visit);
    }
}

// Does all the checking now and returns a function that only applies the result. The vectors are
// captured by value, so the function needs nothing from the JSON when it runs.
std::function<void(RectTransform&)> ReadRect(const Placed& rect) {
    const Origin& at = rect.origin;
    const Value& value = rect.value;
    if (value == Value("stretch")) return [](RectTransform& r) { r.Stretch(); };
    const auto refuse = [&] {
        return at.Error(
            "a rect is \"stretch\", {\"anchor\", \"position\", \"size\"} or {\"anchorMin\", \"anchorMax\", "
            "\"offsetMin\", \"offsetMax\", \"pivot\"}");
    };
    if (!value.Is(Value::Kind::Object)) throw refuse();
    // Reads an optional member. An error in it is reported at the member's own place, not at the
    // rect's.
    const auto vector = [&](const char* name, Vector2 otherwise) {
        const Value* member = value.Find(name);
        return member != nullptr ? ReadVector2(*member, at.At(name)) : otherwise;
    };
    bool placed = false;
    bool anchored = false;
    for (const auto& [name, member] : value.AsObject()) {
        if (name == "anchor" || name == "position" || name == "size") {
            placed = true;
        } else if (name == "anchorMin" || name == "anchorMax" || name == "offsetMin" || name == "offsetMax" ||
                   name == "pivot") {
            anchored = true;
        } else {
            throw refuse();
        }
    }
    // Exactly one of the two forms must be in use. {"size", "pivot"} sets both flags and {} sets
    // neither, so the one comparison refuses mixtures and empty objects alike.
    if (placed == anchored) throw refuse();
    if (placed) {
        // Checked before the reads, because vector would quietly put its default in for a missing
        // size.
        if (value.Find("size") == nullptr) throw at.Error("a placed rect needs its size");
        const Vector2 anchor = vector("anchor", {0.5f, 0.5f});
        const Vector2 position = vector("position", {});
        const Vector2 size = vector("size", {});
        return [anchor, position, size](RectTransform& r) { r.Place(anchor, position, size); };
    }
    if (value.Find("anchorMin") == nullptr || value.Find("anchorMax") == nullptr)
        throw at.Error("an anchored rect needs anchorMin and anchorMax");
    const Vector2 anchorMin = vector("anchorMin", {});
    const Vector2 anchorMax = vector("anchorMax", {});
    const Vector2 offsetMin = vector("offsetMin", {});
    const Vector2 offsetMax = vector("offsetMax", {});
    const Vector2 pivot = vector("pivot", {0.5f, 0.5f});
    return [=](RectTransform& r) {
        r.anchorMin = anchorMin;
        r.anchorMax = anchorMax;
        r.offsetMin = offsetMin;
        r.offsetMax = offsetMax;
        r.pivot = pivot;
    };
}

}  // namespace

std::shared_ptr<const SceneFile> SceneFile::Load(Engine& engine, const ComponentRegistry& registry,
                                                 std::string_view name, const Json::Value::Object& parameters) {
    return Compile(engine, registry, PrefabExpander(engine.resources()).Expand(name, nullptr, parameters));
}

std::shared_ptr<const SceneFile> SceneFile::FromText(Engine& engine, const ComponentRegistry& registry,
                                                     std::string_view name, const std::string& text,
                                                     const Json::Value::Object& parameters) {
    return Compile(engine, registry, PrefabExpander(engine.resources()).Expand(name, &text, parameters));
}

std::shared_ptr<const SceneFile> SceneFile::Compile(Engine& engine, const ComponentRegistry& registry,
                                                    ExpandedFile file) {
    // The constructor is private, which std::make_shared cannot reach.
    std::shared_ptr<SceneFile> prefab(new SceneFile());
    // Moved to its final place before the walks, since the compiled entries keep pointers to its
    // nodes.
    prefab->_file = std::move(file);
    // Every component first, so that a reference to an object with an unknown component
    // names the real mistake.
    WalkNodes(prefab->_file.roots, [&](const PrefabNode& node) {
        for (const auto& component : node.components)
            if (registry.Find(component.type) == nullptr)
                throw component.origin.Error("unknown component '" + component.type + "'");
    });
    // One session serves every field of the file. It ends with this call, so the setters kept in
    // _nodes must not hold on to it.
    LoadSession session{engine, registry, prefab->_file.colours, {}};
    WalkNodes(prefab->_file.roots, [&](const PrefabNode& node) {
        // The reference stays good through this visit, because _nodes grows again only when
        // WalkNodes goes on to the next node.
        CompiledNode& compiled = prefab->_nodes.emplace_back();
        compiled.node = &node;
        if (node.rect) compiled.rect = ReadRect(*node.rect);
        if (node.position) compiled.position = ReadVector3(node.position->value, node.position->origin);
        for (const auto& component : node.components) {
            CompiledComponent& out = compiled.components.emplace_back();
            // Not null, as the first walk has looked up every type. The pointer is kept, so the
            // registry's entry must outlive this file.
            out.type = registry.Find(component.type);
            for (const auto& field : component.fields) {
                const ComponentType::FieldCompiler* compile = out.type->FindField(field.name);
                if (compile == nullptr)
                    throw field.origin.Error("unknown field '" + field.name + "' of " + component.type);
                // The field compiler runs here and may refuse the value; the setter it returns
                // waits for Build.
                out.setters.push_back((*compile)(FieldContext(session, field, component)));
            }
        }
    });
    return prefab;
}

// `next` is shared by the whole recursion and gives each node its entry. For a root A with
// children B and C, where B has a child D, the entries are A 0, B 1, D 2, C 3.
GameObject& SceneFile::Create(Engine& engine, const PrefabNode& node, GameObject* parent, BuiltObjects& built,
                              std::size_t& next) const {
    const CompiledNode& compiled = _nodes[next++];
    GameObject& object = engine.CreateObject(node.name, parent);
    built.AddObject(node, object);
    // Comes before the components, so that they find the RectTransform already on the object.
    if (compiled.rect) compiled.rect(object.AddComponent<RectTransform>());
    if (compiled.position) object.transform().localPosition = *compiled.position;
    if (node.tag) object.SetTag(*node.tag);
    // Added in file order, because Build looks each component up by its index in this list.
    for (const auto& component : compiled.components) built.AddComponent(node, component.type->AddTo(object));
    for (const auto& child : node.children) Create(engine, *child, &object, built, next);
    return object;
}

std::vector<GameObject*> SceneFile::Build(Engine& engine, GameObject* parent) const {
    // Has to stay a named local: the construction scope must last until the setters and the
    // deactivation below are done.
    auto scope = engine.Construct();
    BuiltObjects built;
    std::vector<GameObject*> roots;
    std::size_t next = 0;
    for (const auto& root : _file.roots) roots.push_back(&Create(engine, *root, parent, built, next));
    // Runs only after the whole tree exists, so a field may refer to an object that comes later in
    // the file.
    for (const auto& compiled : _nodes)
        for (std::size_t i = 0; i < compiled.components.size(); ++i)
            for (const auto& set : compiled.components[i].setters) set(built.ComponentAt(*compiled.node, i), built);
    for (const auto& compiled : _nodes)
        if (!compiled.node->active) built.Object(*compiled.node).SetActive(false);
    return roots;
}

// The compiled file is let go once Build returns, so whatever a setter leaves in the objects must
// not point into it. To build the same file repeatedly, keep the result of Load instead.
std::vector<GameObject*> Instantiate(Engine& engine, const ComponentRegistry& registry, std::string_view name,
                                     GameObject* parent, const Json::Value::Object& parameters) {
    return SceneFile::Load(engine, registry, name, parameters)->Build(engine, parent);
}

}  // namespace Platform::Prefab
