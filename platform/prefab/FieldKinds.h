#pragma once

#include "platform/audio/AudioClip.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Ref.h"
#include "platform/graphics/Color.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/prefab/BuiltObjects.h"
#include "platform/prefab/ComponentRegistry.h"
#include "platform/prefab/FieldContext.h"
#include "platform/toolkit/RectTransform.h"
#include "platform/widgets/SpriteAtlas.h"

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

// The kinds of value a field may hold. A kind reads a field's JSON value while the file is
// checked (refusing what it cannot take) and gives what makes the C++ value at each build:
// the same value every time, or, for references, the object or component of that build.
namespace Platform::Prefab {

template <class T>
using Deferred = std::function<T(const BuiltObjects&)>;

template <class T>
[[nodiscard]] Deferred<T> Always(T value) {
    return [value = std::move(value)](const BuiltObjects&) { return value; };
}

// Refuses a value of another kind.
void Expect(const Json::Value& value, Json::Value::Kind kind, const Origin& at);
// [x, y]; [x, y, z], or [x, y] on the plane z = 0.
[[nodiscard]] Vector2 ReadVector2(const Json::Value& value, const Origin& at);
[[nodiscard]] Vector3 ReadVector3(const Json::Value& value, const Origin& at);

struct FlagKind {
    using Type = bool;
    [[nodiscard]] Deferred<bool> Read(const FieldContext& context, const Json::Value& value, const Origin& at) const;
};

template <class T>
struct NumberKind {
    using Type = T;
    [[nodiscard]] Deferred<T> Read(const FieldContext&, const Json::Value& value, const Origin& at) const {
        Expect(value, Json::Value::Kind::Number, at);
        const double number = value.AsNumber();
        if (std::abs(number) > static_cast<double>(std::numeric_limits<T>::max()))
            throw at.Error("the number is out of range");
        return Always(static_cast<T>(number));
    }
};

// Whole numbers in the range of T.
template <class T>
struct WholeKind {
    using Type = T;
    [[nodiscard]] Deferred<T> Read(const FieldContext&, const Json::Value& value, const Origin& at) const {
        Expect(value, Json::Value::Kind::Number, at);
        const double number = value.AsNumber();
        if (std::trunc(number) != number) throw at.Error("expected a whole number");
        if (number < static_cast<double>(std::numeric_limits<T>::min()) ||
            number > static_cast<double>(std::numeric_limits<T>::max()))
            throw at.Error("the number is out of range");
        return Always(static_cast<T>(number));
    }
};

struct TextKind {
    using Type = std::string;
    [[nodiscard]] Deferred<std::string> Read(const FieldContext&, const Json::Value& value, const Origin& at) const;
};

struct Vector2Kind {
    using Type = Vector2;
    [[nodiscard]] Deferred<Vector2> Read(const FieldContext&, const Json::Value& value, const Origin& at) const {
        return Always(ReadVector2(value, at));
    }
};

struct Vector3Kind {
    using Type = Vector3;
    [[nodiscard]] Deferred<Vector3> Read(const FieldContext&, const Json::Value& value, const Origin& at) const {
        return Always(ReadVector3(value, at));
    }
};

// A colour the part libraries name, "#RRGGBB" or "#RRGGBBAA", or [r, g, b] or [r, g, b, a]
// from 0 to 1.
struct ColourKind {
    using Type = Color;
    [[nodiscard]] Deferred<Color> Read(const FieldContext& context, const Json::Value& value, const Origin& at) const;
};

// An enumeration by the names of its values.
template <class E>
struct EnumKind {
    using Type = E;
    std::vector<std::pair<std::string, E>> names;

    [[nodiscard]] Deferred<E> Read(const FieldContext&, const Json::Value& value, const Origin& at) const {
        Expect(value, Json::Value::Kind::String, at);
        std::string known;
        for (const auto& [name, e] : names) {
            if (name == value.AsString()) return Always(e);
            known += (known.empty() ? "" : ", ") + name;
        }
        throw at.Error("'" + value.AsString() + "' is none of " + known);
    }
};

// A sound resource by name; null for none.
struct ClipKind {
    using Type = std::shared_ptr<AudioClip>;
    [[nodiscard]] Deferred<Type> Read(const FieldContext& context, const Json::Value& value, const Origin& at) const;
};

struct AtlasKind {
    using Type = std::shared_ptr<SpriteAtlas>;
    [[nodiscard]] Deferred<Type> Read(const FieldContext& context, const Json::Value& value, const Origin& at) const;
};

// A picture resource (PNG) by name, kept as its name.
struct PictureKind {
    using Type = std::string;
    [[nodiscard]] Deferred<std::string> Read(const FieldContext& context, const Json::Value& value,
                                             const Origin& at) const;
};

// An object of the file by path (see FieldContext::Object).
struct ObjectKind {
    using Type = Ref<GameObject>;
    [[nodiscard]] Deferred<Type> Read(const FieldContext& context, const Json::Value& value, const Origin& at) const;
};

// The first component that is a T on the object a path names.
template <class T>
struct ComponentKind {
    using Type = Ref<T>;
    [[nodiscard]] Deferred<Type> Read(const FieldContext& context, const Json::Value& value, const Origin& at) const {
        const PrefabNode& node = context.Object(value, at);
        const std::size_t index = context.ComponentOn(
            node, [](const ComponentType& type) { return type.Is<T>(); }, context.registry().NameOf<T>(),
            value.AsString(), at);
        return [&node, index](const BuiltObjects& built) -> Type {
            return dynamic_cast<T*>(&built.ComponentAt(node, index));
        };
    }
};

// The RectTransform that the "rect" of the object a path names gives it.
struct RectKind {
    using Type = Ref<Toolkit::RectTransform>;
    [[nodiscard]] Deferred<Type> Read(const FieldContext& context, const Json::Value& value, const Origin& at) const;
};

// Another scene file of one object, built anew each time the function is called.
struct PrefabKind {
    using Type = std::function<GameObject&(Engine&)>;
    [[nodiscard]] Deferred<Type> Read(const FieldContext& context, const Json::Value& value, const Origin& at) const;
};

template <class Kind>
struct ListKind {
    using Type = std::vector<typename Kind::Type>;
    Kind element;

    [[nodiscard]] Deferred<Type> Read(const FieldContext& context, const Json::Value& value, const Origin& at) const {
        Expect(value, Json::Value::Kind::Array, at);
        std::vector<Deferred<typename Kind::Type>> items;
        const auto& array = value.AsArray();
        for (std::size_t i = 0; i < array.size(); ++i) items.push_back(element.Read(context, array[i], at.At(i)));
        return [items](const BuiltObjects& built) {
            Type out;
            out.reserve(items.size());
            for (const auto& item : items) out.push_back(item(built));
            return out;
        };
    }
};

template <class T>
struct DefaultKindOf;
template <class T>
using DefaultKind = typename DefaultKindOf<T>::type;

template <>
struct DefaultKindOf<bool> {
    using type = FlagKind;
};
template <>
struct DefaultKindOf<int> {
    using type = WholeKind<int>;
};
template <>
struct DefaultKindOf<std::uint32_t> {
    using type = WholeKind<std::uint32_t>;
};
template <>
struct DefaultKindOf<float> {
    using type = NumberKind<float>;
};
template <>
struct DefaultKindOf<std::string> {
    using type = TextKind;
};
template <>
struct DefaultKindOf<Vector2> {
    using type = Vector2Kind;
};
template <>
struct DefaultKindOf<Vector3> {
    using type = Vector3Kind;
};
template <>
struct DefaultKindOf<Color> {
    using type = ColourKind;
};
template <>
struct DefaultKindOf<std::shared_ptr<AudioClip>> {
    using type = ClipKind;
};
template <>
struct DefaultKindOf<std::shared_ptr<SpriteAtlas>> {
    using type = AtlasKind;
};
template <>
struct DefaultKindOf<Ref<GameObject>> {
    using type = ObjectKind;
};
template <class T>
struct DefaultKindOf<Ref<T>> {
    using type = ComponentKind<T>;
};
template <>
struct DefaultKindOf<Ref<Toolkit::RectTransform>> {
    using type = RectKind;
};
template <>
struct DefaultKindOf<std::function<GameObject&(Engine&)>> {
    using type = PrefabKind;
};
template <class T>
struct DefaultKindOf<std::vector<T>> {
    using type = ListKind<DefaultKind<T>>;
};

// A record of named fields, such as a slot of several references.
template <class R>
class RecordKind {
public:
    using Type = R;

    explicit RecordKind(std::string name) : _name(std::move(name)) {}

    template <class T, class Kind = DefaultKind<T>>
    RecordKind& Field(std::string name, T R::*member, Kind kind = {}) {
        _fields.emplace_back(
            std::move(name),
            [member, kind](const FieldContext& context, const Json::Value& value, const Origin& at) -> FieldSetter {
                auto read = kind.Read(context, value, at);
                return [member, read](R& record, const BuiltObjects& built) { record.*member = read(built); };
            });
        return *this;
    }

    [[nodiscard]] Deferred<R> Read(const FieldContext& context, const Json::Value& value, const Origin& at) const {
        Expect(value, Json::Value::Kind::Object, at);
        std::vector<FieldSetter> setters;
        for (const auto& [name, member] : value.AsObject()) {
            const Reader* reader = nullptr;
            for (const auto& [known, r] : _fields)
                if (known == name) reader = &r;
            if (reader == nullptr) throw at.At(name).Error("unknown field '" + name + "' of " + _name);
            setters.push_back((*reader)(context, member, at.At(name)));
        }
        return [setters](const BuiltObjects& built) {
            R record{};
            for (const auto& set : setters) set(record, built);
            return record;
        };
    }

private:
    using FieldSetter = std::function<void(R&, const BuiltObjects&)>;
    using Reader = std::function<FieldSetter(const FieldContext&, const Json::Value&, const Origin&)>;

    std::string _name;
    std::vector<std::pair<std::string, Reader>> _fields;
};

}  // namespace Platform::Prefab
