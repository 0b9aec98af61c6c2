#pragma once

#include "platform/prefab/ComponentType.h"

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <typeindex>

namespace Platform {
class Behaviour;
}

namespace Platform::Prefab {

// The components scene files may name, each under its name; each folder registers its own
// (see TypeRegistration.h). Made once and then only read.
class ComponentRegistry {
public:
    // What a control's call that leaves the app goes through: `action` runs once it allows
    // it, and only while `owner` (the called behaviour) exists.
    using WayOutGuard = std::function<void(Behaviour& owner, std::function<void()> action)>;

    // Throws std::logic_error for a name or a type given twice.
    ComponentType& Add(ComponentType type);
    [[nodiscard]] const ComponentType* Find(std::string_view name) const;
    // The name T is registered under; its C++ name when it has none.
    template <class T>
    [[nodiscard]] std::string NameOf() const {
        return NameOf(std::type_index(typeid(T)));
    }
    [[nodiscard]] std::string NameOf(std::type_index type) const;

    void SetWayOutGuard(WayOutGuard guard) { _wayOutGuard = std::move(guard); }
    [[nodiscard]] const WayOutGuard& wayOutGuard() const noexcept { return _wayOutGuard; }

private:
    std::map<std::string, ComponentType, std::less<>> _types;
    std::map<std::type_index, std::string> _names;
    WayOutGuard _wayOutGuard;
};

}  // namespace Platform::Prefab
