/*
 * Keeps component types findable by their file name and by their C++ type, in two maps that Add
 * fills together.
 */
#include "platform/prefab/ComponentRegistry.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <stdexcept>

namespace Platform::Prefab {

ComponentType& ComponentRegistry::Add(ComponentType type) {
    // Copied out first, since `type` is moved from below.
    const std::string name = type.name();
    const auto index = type.typeIndex();
    if (_types.contains(name)) throw std::logic_error("component '" + name + "' registered twice");
    // Both checks come before the insertion into _types, so a refused type leaves the two maps as
    // they were.
    if (!_names.emplace(index, name).second) throw std::logic_error("the type of '" + name + "' is registered twice");
    // Map nodes do not move, so the reference stays valid as more types are added.
    return _types.emplace(name, std::move(type)).first->second;
}

const ComponentType* ComponentRegistry::Find(std::string_view name) const {
    const auto found = _types.find(name);
    return found != _types.end() ? &found->second : nullptr;
}

std::string ComponentRegistry::NameOf(std::type_index type) const {
    if (const auto found = _names.find(type); found != _names.end()) return found->second;
    int status = 0;
    // The demangled text is allocated with malloc, hence std::free.
    const std::unique_ptr<char, decltype(&std::free)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                           &std::free);
    return status == 0 && name ? std::string(name.get()) : std::string(type.name());
}

}  // namespace Platform::Prefab
