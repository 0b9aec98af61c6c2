/*
 * Reads JSON values into C++ values for a component's fields, in two stages. Read checks the value
 * while the file is loaded and throws at its origin if it does not fit; the function it returns is
 * called later with the objects of one build. Plain values and resources are settled in the first
 * stage and handed out unchanged, while references keep the node and look up its object in each
 * build. The helpers at the top do the number and colour parsing that several kinds share.
 */
#include "platform/prefab/FieldKinds.h"

#include "platform/prefab/SceneFile.h"
#include "platform/storage/Resources.h"

#include <cmath>

namespace Platform::Prefab {

namespace {

using Json::Value;

float Number(const Value& value, const Origin& at) {
    Expect(value, Value::Kind::Number, at);
    // Checked before the cast, because converting a double beyond float's range is undefined.
    // 1e39, for example, is a valid double but is refused here, as float ends near 3.4e38.
    if (std::abs(value.AsNumber()) > std::numeric_limits<float>::max()) throw at.Error("the number is out of range");
    return static_cast<float>(value.AsNumber());
}

std::vector<float> Numbers(const Value& value, std::size_t least, std::size_t most, const char* what,
                           const Origin& at) {
    // One message covers both a value that is no array and an array of the wrong length. A bad
    // element is reported at its own index instead.
    if (!value.Is(Value::Kind::Array) || value.AsArray().size() < least || value.AsArray().size() > most)
        throw at.Error(std::string("expected ") + what);
    std::vector<float> numbers;
    for (std::size_t i = 0; i < value.AsArray().size(); ++i) numbers.push_back(Number(value.AsArray()[i], at.At(i)));
    return numbers;
}

// Gives 0 to 15, or -1 for any other character, which the caller must test before combining
// digits.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

Color ReadColour(const Value& value, const Origin& at) {
    constexpr const char* WHAT = "a colour: \"#RRGGBB\", \"#RRGGBBAA\" or [r, g, b(, a)] from 0 to 1";
    if (value.Is(Value::Kind::String)) {
        const std::string& text = value.AsString();
        if (text.front() != '#' || (text.size() != 7 && text.size() != 9))
            throw at.Error(std::string("expected ") + WHAT);
        // Alpha starts at 1 and is overwritten only by a fourth pair. "#FF8000" has 7 characters,
        // so the loop runs for i = 0 to 2 and gives 255/255 = 1, 128/255 = about 0.502 and 0, with
        // alpha left at 1. With 9 characters i = 3 is read too.
        float channels[4] = {1.0f, 1.0f, 1.0f, 1.0f};
        for (std::size_t i = 0; i * 2 + 1 < text.size(); ++i) {
            const int high = HexDigit(text[1 + i * 2]);
            const int low = HexDigit(text[2 + i * 2]);
            if (high < 0 || low < 0) throw at.Error(std::string("expected ") + WHAT);
            channels[i] = static_cast<float>(high * 16 + low) / 255.0f;
        }
        return {channels[0], channels[1], channels[2], channels[3]};
    }
    const auto c = Numbers(value, 3, 4, WHAT, at);
    // Channels outside the range are refused, not clamped, and the error points at the single
    // channel.
    for (std::size_t i = 0; i < c.size(); ++i)
        if (c[i] < 0.0f || c[i] > 1.0f) throw at.At(i).Error("a colour's channel runs from 0 to 1");
    return {c[0], c[1], c[2], c.size() == 4 ? c[3] : 1.0f};
}

}  // namespace

void Expect(const Value& value, Value::Kind kind, const Origin& at) {
    if (!value.Is(kind))
        throw at.Error("expected " + std::string(Value::KindName(kind)) + ", found " +
                       std::string(Value::KindName(value.kind())));
}

Vector2 ReadVector2(const Value& value, const Origin& at) {
    const auto v = Numbers(value, 2, 2, "[x, y]", at);
    return {v[0], v[1]};
}

// The third number is optional, so the size must be tested before v[2] is read.
Vector3 ReadVector3(const Value& value, const Origin& at) {
    const auto v = Numbers(value, 2, 3, "[x, y] or [x, y, z]", at);
    return {v[0], v[1], v.size() == 3 ? v[2] : 0.0f};
}

Deferred<bool> FlagKind::Read(const FieldContext&, const Value& value, const Origin& at) const {
    Expect(value, Value::Kind::Bool, at);
    return Always(value.AsBool());
}

Deferred<std::string> TextKind::Read(const FieldContext&, const Value& value, const Origin& at) const {
    Expect(value, Value::Kind::String, at);
    return Always(value.AsString());
}

Deferred<Color> ColourKind::Read(const FieldContext& context, const Value& value, const Origin& at) const {
    // A text without '#' is taken as a name. The named value is read with its own origin, so a
    // mistake in it is reported where the colour is defined. It goes straight to ReadColour, so a
    // named colour cannot refer to another name.
    if (value.Is(Value::Kind::String) && !value.AsString().starts_with('#')) {
        const Placed* named = context.Colour(value.AsString());
        if (named == nullptr) throw at.Error("no colour called '" + value.AsString() + "'");
        return Always(ReadColour(named->value, named->origin));
    }
    return Always(ReadColour(value, at));
}

Deferred<std::shared_ptr<AudioClip>> ClipKind::Read(const FieldContext& context, const Value& value,
                                                    const Origin& at) const {
    // Null is handled before the kind check, which would refuse it, and gives an empty pointer.
    if (value.Is(Value::Kind::Null)) return Always(std::shared_ptr<AudioClip>());
    Expect(value, Value::Kind::String, at);
    return Always(context.Clip(value.AsString(), at));
}

Deferred<std::shared_ptr<SpriteAtlas>> AtlasKind::Read(const FieldContext& context, const Value& value,
                                                       const Origin& at) const {
    Expect(value, Value::Kind::String, at);
    // The atlas is fetched during the check, so every build gets the same shared one.
    return Always(context.Atlas(value.AsString(), at));
}

Deferred<std::string> PictureKind::Read(const FieldContext& context, const Value& value, const Origin& at) const {
    Expect(value, Value::Kind::String, at);
    context.RequirePicture(value.AsString(), at);
    return Always(value.AsString());
}

Deferred<Ref<GameObject>> ObjectKind::Read(const FieldContext& context, const Value& value, const Origin& at) const {
    const PrefabNode& node = context.Object(value, at);
    // The node is captured by reference and serves as the key into each build, so the file's nodes
    // must outlive this function.
    return [&node](const BuiltObjects& built) { return Ref<GameObject>(built.Object(node)); };
}

Deferred<Ref<Toolkit::RectTransform>> RectKind::Read(const FieldContext& context, const Value& value,
                                                     const Origin& at) const {
    const PrefabNode& node = context.Object(value, at);
    // Checked here so that a node without a rect is refused at load, before a build asks its
    // object for the RectTransform.
    if (!node.rect) throw at.Error("'" + value.AsString() + "' has no rect");
    return [&node](const BuiltObjects& built) {
        return Ref<Toolkit::RectTransform>(built.Object(node).GetComponent<Toolkit::RectTransform>());
    };
}

Deferred<std::function<GameObject&(Engine&)>> PrefabKind::Read(const FieldContext& context, const Value& value,
                                                               const Origin& at) const {
    Expect(value, Value::Kind::String, at);
    if (!context.engine().resources().Resolve(value.AsString(), {".json"}))
        throw at.Error("no scene file '" + value.AsString() + "'");
    // The other file is loaded and checked now, so its mistakes show up with this file's and not
    // at the first copy. The shared pointer captured below keeps it alive for as long as any copy
    // of the function exists.
    std::shared_ptr<const SceneFile> prefab = SceneFile::Load(context.engine(), context.registry(), value.AsString());
    // Exactly one root is required because the function returns a single object, the front of what
    // Build gives.
    if (prefab->rootCount() != 1) throw at.Error("'" + value.AsString() + "' must hold one object to make copies of");
    return Always(std::function<GameObject&(Engine&)>(
        [prefab](Engine& engine) -> GameObject& { return *prefab->Build(engine).front(); }));
}

}  // namespace Platform::Prefab
