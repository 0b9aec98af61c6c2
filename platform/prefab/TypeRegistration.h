#pragma once

#include "platform/prefab/ComponentRegistry.h"
#include "platform/prefab/EventCall.h"
#include "platform/prefab/FieldKinds.h"
#include "platform/signal/Signal.h"

#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace Platform::Prefab {

// Describes a component type C to a registry, in the folder that knows C:
//   Register<Image>(registry, "Image").Field("color", &Graphic::color).Field("sprite", &Image::sprite, PictureKind{});
// A field's kind follows its C++ type unless one is given (enums, pictures, ...).
template <class C>
class TypeRegistration {
public:
    explicit TypeRegistration(ComponentType& type) : _type(&type) {}

    // A data member of C or of a base.
    template <class B, class T>
    TypeRegistration& Field(std::string name, T B::*member) {
        return Field(std::move(name), member, DefaultKind<T>{});
    }
    template <class B, class T, class Kind>
    TypeRegistration& Field(std::string name, T B::*member, Kind kind) {
        static_assert(std::is_base_of_v<B, C>);
        return Setter(
            std::move(name), [member](C& component, T value) { component.*member = std::move(value); },
            std::move(kind));
    }
    // A field set by a call, set(C&, value): a setter, or a part of a member.
    template <class Kind, class Set>
    TypeRegistration& Setter(std::string name, Set set, Kind kind) {
        _type->AddField(std::move(name), [set, kind](const FieldContext& context) -> ComponentType::Setter {
            auto read = kind.Read(context, context.value(), context.origin());
            return [set, read](Component& component, const BuiltObjects& built) {
                set(static_cast<C&>(component), read(built));
            };
        });
        return *this;
    }
    // A field whose check needs more than its value (the component's other fields).
    TypeRegistration& Custom(std::string name, ComponentType::FieldCompiler compile) {
        _type->AddField(std::move(name), std::move(compile));
        return *this;
    }

    // An event of the component: its field is the list of calls it makes (see EventCall).
    template <class B, class... Args>
    TypeRegistration& Event(std::string name, Signal<Args...> B::*signal) {
        static_assert(std::is_base_of_v<B, C>);
        return Event<Args...>(std::move(name),
                              [signal](C& component) -> Signal<Args...>& { return component.*signal; });
    }
    // An event reached through `signalOf(C&)`.
    template <class... Args, class Get>
    TypeRegistration& Event(std::string name, Get signalOf) {
        constexpr ArgumentKind GIVES = ArgumentOf<Args...>();
        _type->AddField(std::move(name), [signalOf](const FieldContext& context) -> ComponentType::Setter {
            auto calls = EventCall::ReadAll(context, GIVES);
            return [signalOf, calls](Component& component, const BuiltObjects& built) {
                Signal<Args...>& signal = signalOf(static_cast<C&>(component));
                for (const auto& call : calls)
                    signal.Connect([action = call.Bind(built)](Args... args) { action(ToArgument(args...)); })
                        .Release();
            };
        });
        return *this;
    }

    // An operation a control may call: a member function of C or of a base taking nothing
    // or one bool, int, float or text; or a function of (C&), or of (C&, A) with OperationWith<A>.
    template <class R, class B>
    TypeRegistration& Operation(std::string name, R (B::*operation)()) {
        static_assert(std::is_base_of_v<B, C>);
        return Operation(std::move(name), [operation](C& component) { (component.*operation)(); });
    }
    template <class R, class B, class A>
    TypeRegistration& Operation(std::string name, R (B::*operation)(A)) {
        static_assert(std::is_base_of_v<B, C>);
        return OperationWith<std::remove_cvref_t<A>>(
            std::move(name),
            [operation](C& component, const std::remove_cvref_t<A>& value) { (component.*operation)(value); });
    }
    template <class F>
    TypeRegistration& Operation(std::string name, F operation) {
        _type->AddOperation(std::move(name),
                            {ArgumentKind::None, [operation](Component& component, const CallArgument&) {
                                 operation(static_cast<C&>(component));
                             }});
        return *this;
    }
    template <class A, class F>
    TypeRegistration& OperationWith(std::string name, F operation) {
        _type->AddOperation(std::move(name),
                            {ArgumentKindOf<A>(), [operation](Component& component, const CallArgument& argument) {
                                 operation(static_cast<C&>(component), std::get<A>(argument));
                             }});
        return *this;
    }

private:
    template <class... Args>
    static constexpr ArgumentKind ArgumentOf() {
        static_assert(sizeof...(Args) <= 1, "an event gives at most one value");
        if constexpr (sizeof...(Args) == 0) {
            return ArgumentKind::None;
        } else {
            return ArgumentKindOf<Args...>();
        }
    }
    template <class... Args>
    static CallArgument ToArgument(const Args&... args) {
        if constexpr (sizeof...(Args) == 0) {
            return CallArgument{};
        } else {
            return CallArgument(std::in_place_type<std::remove_cvref_t<Args>...>, args...);
        }
    }

    ComponentType* _type;
};

// Adds C to `registry` under `name`, for its fields and operations to follow.
template <class C>
TypeRegistration<C> Register(ComponentRegistry& registry, std::string name) {
    return TypeRegistration<C>(registry.Add(ComponentType::Of<C>(std::move(name))));
}

}  // namespace Platform::Prefab
