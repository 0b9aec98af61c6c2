#pragma once

#include "platform/engine/GameObject.h"
#include "platform/prefab/CallArgument.h"

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <typeindex>

namespace Platform::Prefab {

class BuiltObjects;
class FieldContext;

// A component a scene file may name: how to add one to an object, the fields a file may
// give it and the operations a control may call on it.
class ComponentType {
public:
    // Sets a field, checked and converted beforehand, on one build's component.
    using Setter = std::function<void(Component&, const BuiltObjects&)>;
    // Checks a field's value (throwing PrefabError) and gives what sets it.
    using FieldCompiler = std::function<Setter(const FieldContext&)>;
    struct Operation {
        ArgumentKind argument = ArgumentKind::None;
        std::function<void(Component&, const CallArgument&)> call;
    };

    template <class C>
    [[nodiscard]] static ComponentType Of(std::string name) {
        ComponentType type(std::move(name), std::type_index(typeid(C)));
        type._add = [](GameObject& object) -> Component& { return object.AddComponent<C>(); };
        type._throwPointer = [] { throw static_cast<C*>(nullptr); };
        type._catches = [](void (*throwPointer)()) { return Catches<C>(throwPointer); };
        return type;
    }

    [[nodiscard]] const std::string& name() const noexcept { return _name; }
    [[nodiscard]] std::type_index typeIndex() const noexcept { return _typeIndex; }
    Component& AddTo(GameObject& object) const { return _add(object); }
    [[nodiscard]] const FieldCompiler* FindField(std::string_view name) const;
    [[nodiscard]] const Operation* FindOperation(std::string_view name) const;

    // Whether what it adds is a `Base` (a public base, as a reference field asks).
    template <class Base>
    [[nodiscard]] bool Is() const {
        return _typeIndex == typeid(Base) || Derives(_typeIndex, typeid(Base), _throwPointer, &Catches<Base>);
    }
    [[nodiscard]] bool DerivesFrom(const ComponentType& base) const {
        return _typeIndex == base._typeIndex || Derives(_typeIndex, base._typeIndex, _throwPointer, base._catches);
    }

    void AddField(std::string name, FieldCompiler compile);
    void AddOperation(std::string name, Operation operation);

private:
    ComponentType(std::string name, std::type_index typeIndex) : _name(std::move(name)), _typeIndex(typeIndex) {}

    // A handler for Base* takes a thrown C* exactly when Base is a public, unambiguous base
    // of C: the one way to ask about derivation with neither type's object at hand.
    template <class Base>
    static bool Catches(void (*throwPointer)()) {
        try {
            throwPointer();
        } catch (Base*) {
            return true;
        } catch (...) {
        }
        return false;
    }

    // Whether `base` is a public base of `derived`, found by `catches` once a pair in the
    // process: a scene's references ask it hundreds of times, and each asking throws.
    static bool Derives(std::type_index derived, std::type_index base, void (*throwPointer)(),
                        bool (*catches)(void (*)()));

    std::string _name;
    std::type_index _typeIndex;
    std::function<Component&(GameObject&)> _add;
    void (*_throwPointer)() = nullptr;
    bool (*_catches)(void (*)()) = nullptr;
    std::map<std::string, FieldCompiler, std::less<>> _fields;
    std::map<std::string, Operation, std::less<>> _operations;
};

}  // namespace Platform::Prefab
