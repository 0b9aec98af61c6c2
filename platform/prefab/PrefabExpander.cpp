/*
 * Turns a scene file into a tree of nodes by walking its JSON and replacing each use with the
 * objects it stands for. Top loads the file with its libraries, then ExpandFile settles the
 * parameters and Objects hands each piece to PlainObject, PartUse or PrefabUse, which call back
 * into Objects for nested pieces. A View carries a value with its origin and parameters, and a
 * Frame says where the walk is. Files must be loaded before their parts are looked up, and the
 * loaded trees last only as long as the Expansion. The first mistake throws a PrefabError and ends
 * the walk.
 */
#include "platform/prefab/PrefabExpander.h"

#include "platform/storage/Resources.h"

#include <charconv>
#include <cmath>
#include <initializer_list>
#include <memory>
#include <optional>
#include <utility>

namespace Platform::Prefab {

namespace {

using Json::Value;
using Nodes = std::vector<std::unique_ptr<PrefabNode>>;

// Uses within uses: enough for any layout, and a part that uses itself stops here.
constexpr int MAX_DEPTH = 24;

// Shared: a part inherits its file's parameters, and the loader's may be large.
struct Parameter {
    // Resolve hands out bare pointers to this value, so the map that holds the parameter must
    // outlive the views made from it.
    std::shared_ptr<const Value> value;
    Origin origin;
};
using Parameters = std::map<std::string, Parameter, std::less<>>;

// A value of a file as one use of it sees it: "${...}" stands for `parameters`, none for
// a value already substituted.
struct View {
    // Not owned: it points into a loaded file's tree or into a parameter's value, and the view
    // keeps neither alive.
    const Value* value;
    Origin origin;
    const Parameters* parameters;

    [[nodiscard]] bool Is(Value::Kind kind) const { return value->Is(kind); }
};

// One parsed file, kept in the Expansion's `_files` behind a unique_ptr. Its address therefore
// stays put while more files are loaded, which the pointers in `uses` and in each Frame rely on.
struct LoadedFile {
    std::string name;
    Value tree;
    Origin origin;
    std::vector<const LoadedFile*> uses;
};

// The name inside a text that is one placeholder and nothing else: "${sheet}" has 8 characters, so
// substr(2, 5) gives "sheet". "${a}${b}" is refused because its first '}' is not the last
// character, and "${}" because it is too short. The result points into `text`.
std::optional<std::string_view> WholePlaceholder(const std::string& text) {
    if (text.size() > 3 && text.starts_with("${") && text.find('}') == text.size() - 1)
        return std::string_view(text).substr(2, text.size() - 3);
    return std::nullopt;
}

const Parameter& Lookup(const Parameters* parameters, std::string_view name, const Origin& at) {
    if (parameters != nullptr)
        if (const auto found = parameters->find(name); found != parameters->end()) return found->second;
    throw at.Error("no parameter '" + std::string(name) + "' here");
}

// A whole number below 1e15 goes through long long, so 3.0 gives "3" and 100000 stays "100000",
// where the shortest form of a double would be "1e+05". The bound also keeps the cast in range.
// Others, such as 0.5, take the shortest text that reads back as the same double, which fits the
// buffer.
std::string NumberText(double number) {
    char buffer[32];
    const auto end = std::trunc(number) == number && std::abs(number) < 1e15
                         ? std::to_chars(buffer, buffer + sizeof buffer, static_cast<long long>(number)).ptr
                         : std::to_chars(buffer, buffer + sizeof buffer, number).ptr;
    return {buffer, end};
}

// Copies the text and replaces each placeholder: "${a}-${b}" with a = 3 and b = "x" gives "3-x".
// The search moves on through `text`, not `out`, so a "${" brought in by a parameter's value is
// left as it is.
std::string SubstituteText(const std::string& text, const Parameters* parameters, const Origin& at) {
    std::string out;
    std::size_t position = 0;
    while (true) {
        const auto start = text.find("${", position);
        if (start == std::string::npos) break;
        const auto end = text.find('}', start + 2);
        if (end == std::string::npos) throw at.Error("'${' without its '}'");
        out.append(text, position, start - position);
        const auto name = std::string_view(text).substr(start + 2, end - start - 2);
        // An unknown name throws in Lookup, so there is always a value here; only its kind is left
        // to check.
        const Value& value = *Lookup(parameters, name, at).value;
        if (value.Is(Value::Kind::String)) {
            out += value.AsString();
        } else if (value.Is(Value::Kind::Number)) {
            out += NumberText(value.AsNumber());
        } else {
            throw at.Error("the parameter '" + std::string(name) + "' is " +
                           std::string(Value::KindName(value.kind())) + ", which a text cannot hold");
        }
        position = end + 1;
    }
    out.append(text, position);
    return out;
}

// Swaps a text that is one whole placeholder for the parameter's value, which may be of any kind,
// and moves the origin to where that value was written. The view it returns has no parameters, so
// the value is not substituted a second time. A placeholder within a longer text stays until
// Materialize.
View Resolve(const Value& raw, Origin origin, const Parameters* parameters) {
    if (parameters != nullptr && raw.Is(Value::Kind::String)) {
        if (const auto name = WholePlaceholder(raw.AsString())) {
            const Parameter& parameter = Lookup(parameters, *name, origin);
            return {parameter.value.get(), parameter.origin, nullptr};
        }
    }
    return {&raw, std::move(origin), parameters};
}

// A deep copy with the placeholders filled in. Elements and members pass through Resolve first, so
// "${list}" inside an array becomes the list itself and not a text. Member names are copied as
// written.
Value Materialize(const View& view) {
    // Without parameters there is nothing to substitute, and "${" in such a value is plain text.
    if (view.parameters == nullptr) return *view.value;
    switch (view.value->kind()) {
        case Value::Kind::String: return SubstituteText(view.value->AsString(), view.parameters, view.origin);
        case Value::Kind::Array: {
            Value::Array items;
            const auto& array = view.value->AsArray();
            for (std::size_t i = 0; i < array.size(); ++i)
                items.push_back(Materialize(Resolve(array[i], view.origin.At(i), view.parameters)));
            return items;
        }
        case Value::Kind::Object: {
            Value::Object members;
            for (const auto& [name, value] : view.value->AsObject())
                members.emplace_back(name, Materialize(Resolve(value, view.origin.At(name), view.parameters)));
            return members;
        }
        default: return *view.value;
    }
}

void RequireKind(const View& view, Value::Kind kind, const std::string& what) {
    if (!view.Is(kind))
        throw view.origin.Error(what + " must be " + std::string(Value::KindName(kind)) + ", not " +
                                std::string(Value::KindName(view.value->kind())));
}

// An object's members, each checked against `allowed`.
void CheckMembers(const View& view, std::initializer_list<std::string_view> allowed, const std::string& what) {
    RequireKind(view, Value::Kind::Object, what);
    for (const auto& [name, value] : view.value->AsObject()) {
        bool known = false;
        for (const auto a : allowed) known = known || a == name;
        if (!known) throw view.origin.At(name).Error("unknown member '" + name + "' of " + what);
    }
}

// Nothing when the member is absent; a member written as null still gives a view, of kind Null.
// The view's origin is the member's own place unless a whole placeholder stood there.
std::optional<View> Member(const View& view, std::string_view name) {
    if (const Value* member = view.value->Find(name)) return Resolve(*member, view.origin.At(name), view.parameters);
    return std::nullopt;
}

// The kind is checked after Resolve has run, so "${n}" with a number behind it is refused here,
// while "item ${n}" is a text and takes the number's digits.
std::string TextOf(const View& view, const std::string& what) {
    RequireKind(view, Value::Kind::String, what);
    return Materialize(view).AsString();
}

template <class Visit>
void ForEachElement(const View& list, const std::string& what, Visit&& visit) {
    RequireKind(list, Value::Kind::Array, what);
    const auto& items = list.value->AsArray();
    for (std::size_t i = 0; i < items.size(); ++i) visit(Resolve(items[i], list.origin.At(i), list.parameters));
}

// Gives `visit` two places: `member.origin`, where the value was written, which is the parameter's
// origin for a whole placeholder, and `at`, where the member itself stands. Complaints about the
// name belong at `at`.
template <class Visit>
void ForEachMember(const View& object, const std::string& what, Visit&& visit) {
    RequireKind(object, Value::Kind::Object, what);
    for (const auto& [name, value] : object.value->AsObject()) {
        const Origin at = object.origin.At(name);
        const View member = Resolve(value, at, object.parameters);
        visit(name, member, at);
    }
}

// What stays the same for all pieces of one list. The parameter maps are locals of ExpandFile or
// PartUse, so a Frame must not outlive the call that made it; of its pointers the nodes keep only
// `scope`, which the result owns.
struct Frame {
    const PrefabScope* scope;
    const LoadedFile* file;  // where parts are looked up, then in what it uses
    const Parameters* parameters;
    const Parameters* fileParameters;  // none inside a part
    int depth;
};

// One run of the expander: it fills `out` as it goes and remembers each file it has loaded, so a
// library or prefab used many times is read and parsed once.
class Expansion {
public:
    Expansion(const Resources& resources, ExpandedFile& out) : _resources(resources), _out(out) {}

    // Only the outermost file can come from `text`; the libraries and prefabs it names are read
    // from the resources. The loader's values have no place in a file, so their origin has an
    // empty pointer and a context that names the parameter.
    void Top(std::string_view name, const std::string* text, const Value::Object& given) {
        const Origin origin{std::make_shared<const std::string>(PrefabExpander::DisplayName(name)), "", nullptr};
        const LoadedFile& file = Load(name, text, origin, 0);
        Parameters parameters;
        for (const auto& [key, value] : given) {
            auto context = std::make_shared<const std::string>(" (in the parameter '" + key + "' its loader gave)");
            parameters.emplace(
                key, Parameter{std::make_shared<const Value>(value), Origin{origin.file, "", std::move(context)}});
        }
        ExpandFile(file, parameters, nullptr, _out.roots, origin, 0);
    }

private:
    // Returns the file already loaded under this name, or reads, checks and registers it together
    // with the libraries it uses. Objects are not expanded here, and a file's parameters are not
    // settled here.
    const LoadedFile& Load(std::string_view name, const std::string* text, const Origin& usedAt, int depth) {
        if (const auto found = _files.find(name); found != _files.end()) return *found->second;
        if (depth > MAX_DEPTH) throw usedAt.Error("files use each other more than 24 deep");
        auto file = std::make_unique<LoadedFile>();
        file->name = name;
        file->origin = {std::make_shared<const std::string>(PrefabExpander::DisplayName(name)), "", nullptr};
        std::string bytes;
        if (text != nullptr) {
            bytes = *text;
        } else {
            auto read = _resources.ReadText(name, ".json");
            // A missing file is reported where it was asked for, since the name there is what
            // needs correcting; an unreadable or malformed one is reported at the file itself.
            if (read.outcome == FileRead::Outcome::Missing)
                throw usedAt.Error("no scene file '" + std::string(name) + "'");
            if (!read) throw file->origin.Error("unreadable: " + read.error);
            bytes = std::move(read.bytes);
        }
        auto tree = Json::ReadTree(bytes);
        if (!tree) {
            const std::string why = tree.error().what();
            throw file->origin.Error(why.starts_with("not JSON") ? why : "not JSON: " + why);
        }
        file->tree = std::move(*tree);
        // Registered before its uses are followed: libraries that use each other then find the
        // entry on the second visit instead of loading for ever. The reference stays valid while
        // the nested loads add to the map.
        LoadedFile& loaded = *_files.emplace(std::string(name), std::move(file)).first->second;
        // No parameters: the file is loaded once for all its uses, so its uses, parts and colours
        // cannot depend on what one use gives. A "${...}" among them is not substituted at this
        // point.
        const View top{&loaded.tree, loaded.origin, nullptr};
        CheckMembers(top, {"uses", "parameters", "parts", "colours", "objects"}, "a scene file");
        if (const auto uses = Member(top, "uses")) {
            ForEachElement(*uses, "a use", [&](const View& use) {
                const LoadedFile& library = Load(TextOf(use, "a use"), nullptr, use.origin, depth + 1);
                const View libraryTop{&library.tree, library.origin, nullptr};
                // Checked at the use and not for every loaded file, because a file with objects or
                // parameters is valid as a prefab or as the outermost file.
                if (Member(libraryTop, "objects") || Member(libraryTop, "parameters"))
                    throw library.origin.Error("a part library holds only parts, colours and uses");
                loaded.uses.push_back(&library);
            });
        }
        if (const auto parts = Member(top, "parts")) {
            // Part definitions are checked while loading, so an unknown member in one is an error
            // even if the part is never used.
            ForEachMember(*parts, "the parts", [&](const std::string&, const View& part, const Origin&) {
                CheckMembers(part, {"parameters", "objects"}, "a part");
            });
        }
        if (const auto colours = Member(top, "colours")) {
            ForEachMember(*colours, "the colours", [&](const std::string& key, const View& colour, const Origin&) {
                // Colours of all loaded files share one map. Naming a colour again with an equal
                // value is accepted and keeps the first origin; a different value throws and names
                // both places.
                const auto [at, added] = _out.colours.emplace(key, Placed{*colour.value, colour.origin});
                if (!added && !(at->second.value == *colour.value))
                    throw colour.origin.Error("the colour '" + key + "' is also named at " +
                                              at->second.origin.Describe());
            });
        }
        return loaded;
    }

    // The part's definition and the file it is in: the file's own, then those of what it uses.
    std::optional<std::pair<const Value*, const LoadedFile*>> FindPart(const LoadedFile& file, std::string_view name,
                                                                       std::vector<const LoadedFile*>& seen) const {
        // `seen` is shared by the whole search, so libraries that use each other do not recurse
        // without end and one reached by two ways is searched once. The search goes depth first in
        // the order of "uses", and the first match wins.
        for (const auto* s : seen)
            if (s == &file) return std::nullopt;
        seen.push_back(&file);
        if (const Value* parts = file.tree.Find("parts"))
            if (const Value* part = parts->Find(name)) return std::pair{part, &file};
        for (const auto* library : file.uses)
            if (auto found = FindPart(*library, name, seen)) return found;
        return std::nullopt;
    }

    // `given` checked against what the file or part declares, the rest from `fallback`
    // and the defaults.
    static Parameters Declared(const std::optional<View>& declared, Parameters given, const Parameters* fallback,
                               const Origin& usedAt, const std::string& owner) {
        Parameters parameters;
        if (declared) {
            // For each declared name the order is: given, inherited, default, error. With a = null
            // and b = 2 declared, a = 1 given and b = 5 in the fallback, the result is a = 1, b =
            // 5. A null that was given counts as given, so it meets a required parameter.
            ForEachMember(*declared, "the parameters", [&](const std::string& key, const View& value, const Origin&) {
                if (auto found = given.find(key); found != given.end()) {
                    parameters.emplace(key, std::move(found->second));
                    // Taken names leave `given`, so whatever is left after the loop was never
                    // declared.
                    given.erase(found);
                } else if (const Parameter* inherited = Find(fallback, key)) {
                    parameters.emplace(key, *inherited);
                } else if (!value.Is(Value::Kind::Null)) {
                    // The default is copied as written: placeholders in it are not substituted,
                    // here or when the parameter is used.
                    parameters.emplace(key, Parameter{std::make_shared<const Value>(*value.value), value.origin});
                } else {
                    throw usedAt.Error(owner + " needs the parameter '" + key + "'");
                }
            });
        }
        if (!given.empty()) {
            const auto& [key, parameter] = *given.begin();
            throw parameter.origin.Error(owner + " has no parameter '" + key + "'");
        }
        return parameters;
    }

    // Unlike Lookup, a missing map or name is no error here: the caller goes on to the default.
    static const Parameter* Find(const Parameters* parameters, const std::string& key) {
        if (parameters == nullptr) return nullptr;
        const auto found = parameters->find(key);
        return found != parameters->end() ? &found->second : nullptr;
    }

    // Fills in placeholders now, with the parameters of the place where the use is written. "${x}"
    // in a "with" therefore means the user's x, even if the part has its own x. A name given twice
    // keeps the last value.
    static Parameters Given(const std::optional<View>& with) {
        Parameters given;
        if (with)
            ForEachMember(*with, "\"with\"", [&](const std::string& key, const View& value, const Origin&) {
                given.insert_or_assign(key, Parameter{std::make_shared<const Value>(Materialize(value)), value.origin});
            });
        return given;
    }

    void ExpandFile(const LoadedFile& file, Parameters given, PrefabNode* parent, Nodes& out, const Origin& usedAt,
                    int depth) {
        const View top{&file.tree, file.origin, nullptr};
        // There is no fallback: a prefab gets only what its use gives and its own defaults, never
        // the parameters of the file around it.
        const Parameters parameters = Declared(Member(top, "parameters"), std::move(given), nullptr, usedAt,
                                               "the scene file '" + file.name + "'");
        // Every expansion of a file gets a new scope, so two uses of one prefab do not share one.
        // The unique_ptr keeps its address fixed while the vector grows, as nodes point to it.
        auto& scope = *_out.scopes.emplace_back(std::make_unique<PrefabScope>());
        const auto objects = Member(top, "objects");
        if (!objects) throw file.origin.Error("a scene file needs its objects");
        // `out` may already hold siblings of the prefab use; only the nodes added from here on are
        // this scope's roots.
        const std::size_t first = out.size();
        // The view is rebuilt to attach the parameters, which did not exist when `top` was made.
        Objects(View{objects->value, objects->origin, &parameters},
                Frame{&scope, &file, &parameters, &parameters, depth}, parent, out);
        for (std::size_t i = first; i < out.size(); ++i) scope.roots.push_back(out[i].get());
    }

    void Objects(const View& list, const Frame& frame, PrefabNode* parent, Nodes& out) {
        ForEachElement(list, "the objects", [&](const View& piece) { Object(piece, frame, parent, out); });
    }

    // "part" is tested first, so an object with both "part" and "prefab" is taken as a part use,
    // whose member check then rejects "prefab".
    void Object(const View& piece, const Frame& frame, PrefabNode* parent, Nodes& out) {
        RequireKind(piece, Value::Kind::Object, "an object");
        if (piece.value->Find("part") != nullptr) {
            PartUse(piece, frame, parent, out);
        } else if (piece.value->Find("prefab") != nullptr) {
            PrefabUse(piece, frame, parent, out);
        } else {
            PlainObject(piece, frame, parent, out);
        }
    }

    // The node lives on the heap from the start, so the parent pointers of its children still hold
    // after the node is moved into `out`.
    void PlainObject(const View& piece, const Frame& frame, PrefabNode* parent, Nodes& out) {
        CheckMembers(piece, {"name", "tag", "active", "rect", "position", "components", "children"}, "an object");
        auto node = std::make_unique<PrefabNode>();
        const auto name = Member(piece, "name");
        if (!name) throw piece.origin.Error("an object needs a name");
        node->name = TextOf(*name, "a name");
        node->origin = piece.origin;
        node->parent = parent;
        node->scope = frame.scope;
        if (const auto tag = Member(piece, "tag")) node->tag = TextOf(*tag, "a tag");
        if (const auto active = Member(piece, "active")) node->active = Flag(*active, "\"active\"");
        if (const auto rect = Member(piece, "rect")) node->rect = Placed{Materialize(*rect), rect->origin};
        if (const auto position = Member(piece, "position"))
            node->position = Placed{Materialize(*position), position->origin};
        if (const auto components = Member(piece, "components")) Components(*components, frame, *node);
        if (const auto children = Member(piece, "children")) Objects(*children, frame, node.get(), node->children);
        out.push_back(std::move(node));
    }

    void PartUse(const View& piece, const Frame& frame, PrefabNode* parent, Nodes& out) {
        CheckMembers(piece, {"part", "with", "each", "active", "components", "children"}, "a part use");
        const auto nameView = *Member(piece, "part");
        const std::string name = TextOf(nameView, "a part's name");
        std::vector<const LoadedFile*> seen;
        // The search starts in the file that the current text comes from, so a part in a library
        // finds that library's parts even when the scene does not use the library of those
        // directly.
        const auto found = FindPart(*frame.file, name, seen);
        if (!found) throw nameView.origin.Error("no part '" + name + "'");
        // The depth counts part and prefab uses together, from 0 in the outermost file: 24 nested
        // uses pass and the 25th throws. This is what stops a part that uses itself.
        if (frame.depth >= MAX_DEPTH)
            throw piece.origin.Error("parts nest more than 24 deep: does the part '" + name + "' use itself?");
        const Value* definition = found->first;
        const LoadedFile* file = found->second;
        // Describe includes the context of the use itself, so for nested parts the message lists
        // each use in turn, out to the outermost.
        auto context =
            std::make_shared<const std::string>(" (in part '" + name + "' at " + piece.origin.Describe() + ")");
        const Origin definedAt{file->origin.file, file->origin.At("parts").At(name).pointer, context};
        const View part{definition, definedAt, nullptr};
        const auto declared = Member(part, "parameters");
        const auto objects = Member(part, "objects");
        if (!objects) throw definedAt.Error("a part needs its objects");
        const Parameters given = Given(Member(piece, "with"));
        const auto expand = [&](Parameters values) {
            // Only a use written in a file's own objects inherits that file's parameters. Inside a
            // part `fileParameters` is null, so a nested part must be given its values or have
            // defaults.
            const Parameters parameters =
                Declared(declared, std::move(values), frame.fileParameters, piece.origin, "the part '" + name + "'");
            const std::size_t first = out.size();
            // Parts are looked up in the defining file from here on, but the scope remains the
            // user's: a part's objects belong to the scope they are placed in.
            Objects(View{objects->value, objects->origin, &parameters},
                    Frame{frame.scope, file, &parameters, nullptr, frame.depth + 1}, parent, out);
            AddToTheRoot(piece, frame, out, first, "the part '" + name + "'");
        };
        // Each element is laid over a copy of "with": with {a: 1, b: 2} and the element {b: 3} the
        // part gets a = 1, b = 3. An empty "each" makes no objects.
        if (const auto each = Member(piece, "each")) {
            ForEachElement(*each, "\"each\"", [&](const View& element) {
                Parameters values = given;
                for (auto& [key, parameter] : Given(element)) values.insert_or_assign(key, std::move(parameter));
                expand(std::move(values));
            });
        } else {
            expand(given);
        }
    }

    // What a use adds to the one root of what it stands for.
    void AddToTheRoot(const View& piece, const Frame& frame, Nodes& out, std::size_t first, const std::string& what) {
        // Serves both kinds of use: the member checks in PartUse and PrefabUse have already
        // refused what does not apply, such as "set" on a part.
        const auto active = Member(piece, "active");
        const auto components = Member(piece, "components");
        const auto children = Member(piece, "children");
        const auto set = Member(piece, "set");
        // Leaves before the count, so a use that adds nothing may stand for any number of objects,
        // even none.
        if (!active && !components && !children && !set) return;
        if (out.size() - first != 1)
            throw piece.origin.Error(what + " makes " + std::to_string(out.size() - first) +
                                     " objects: only one root takes what its use adds");
        PrefabNode& root = *out.back();
        if (active) root.active = Flag(*active, "\"active\"");
        // These pieces are read with the user's frame, so their parameters, parts and scope are
        // those of the use and not of the part or prefab. Components and children are appended
        // after the root's own.
        if (components) Components(*components, frame, root);
        if (children) Objects(*children, frame, &root, root.children);
        if (set) {
            ForEachMember(*set, "\"set\"", [&](const std::string& type, const View& fields, const Origin& at) {
                ComponentNode* target = nullptr;
                // Only the first component of the type is the target; later ones of the same type
                // cannot be reached by "set".
                for (auto& component : root.components)
                    if (target == nullptr && component.type == type) target = &component;
                if (target == nullptr) throw at.Error("no component '" + type + "' on '" + root.name + "'");
                Fields(fields, frame, root, *target);
            });
        }
    }

    void PrefabUse(const View& piece, const Frame& frame, PrefabNode* parent, Nodes& out) {
        CheckMembers(piece, {"prefab", "with", "active", "set"}, "a prefab use");
        const auto nameView = *Member(piece, "prefab");
        const std::string name = TextOf(nameView, "a prefab's name");
        // Must come before the expansion: a prefab that uses itself is found in `_files` and loads
        // without complaint, so only this count ends the recursion.
        if (frame.depth >= MAX_DEPTH)
            throw piece.origin.Error("prefabs nest more than 24 deep: does '" + name + "' use itself?");
        const LoadedFile& file = Load(name, nullptr, nameView.origin, frame.depth + 1);
        const std::size_t first = out.size();
        ExpandFile(file, Given(Member(piece, "with")), parent, out, piece.origin, frame.depth + 1);
        AddToTheRoot(piece, frame, out, first, "the prefab '" + name + "'");
    }

    void Components(const View& list, const Frame& frame, PrefabNode& node) {
        ForEachElement(list, "the components", [&](const View& piece) {
            CheckMembers(piece, {"type", "fields"}, "a component");
            const auto type = Member(piece, "type");
            if (!type) throw piece.origin.Error("a component needs its type");
            // The reference holds because nothing below adds to `node.components` before the piece
            // is done.
            ComponentNode& component = node.components.emplace_back();
            component.type = TextOf(*type, "a component's type");
            component.origin = type->origin;
            if (const auto fields = Member(piece, "fields")) Fields(*fields, frame, node, component);
        });
    }

    // Appends fields and refuses a name repeated within this one object. A name that the component
    // already has from an earlier call is allowed, which is how "set" can follow a prefab's own
    // field; both entries then stand in order.
    static void Fields(const View& fields, const Frame& frame, const PrefabNode& holder, ComponentNode& component) {
        std::vector<std::string_view> given;
        ForEachMember(fields, "the fields", [&](const std::string& name, const View& value, const Origin& at) {
            for (const auto g : given)
                if (g == name) throw at.Error("the field '" + name + "' is given twice");
            given.push_back(name);
            // Keeps both the place of the field and the place of its value, and the scope of the
            // text that gives the field: for "set" that is the user's scope, although `holder` is
            // the prefab's root.
            component.fields.push_back(FieldNode{name, Materialize(value), at, value.origin, frame.scope, &holder});
        });
    }

    // Only a JSON bool will do. "${on}" works when the parameter holds a bool, but the text "true"
    // throws.
    static bool Flag(const View& view, const std::string& what) {
        RequireKind(view, Value::Kind::Bool, what);
        return view.value->AsBool();
    }

    const Resources& _resources;
    ExpandedFile& _out;
    // Owns the parsed trees, which go away with the Expansion; what is put in the result must not
    // point into them.
    std::map<std::string, std::unique_ptr<LoadedFile>, std::less<>> _files;
};

}  // namespace

ExpandedFile PrefabExpander::Expand(std::string_view name, const std::string* text,
                                    const Json::Value::Object& parameters) const {
    ExpandedFile out;
    // The Expansion is a temporary, so files are read anew on each call. If it throws, `out` is
    // dropped and no half-built result reaches the caller.
    Expansion(_resources, out).Top(name, text, parameters);
    return out;
}

std::string PrefabExpander::DisplayName(std::string_view name) { return "resources/" + std::string(name) + ".json"; }

}  // namespace Platform::Prefab
