#include "platform/prefab/ComponentType.h"

#include <stdexcept>

namespace Platform::Prefab {

const ComponentType::FieldCompiler* ComponentType::FindField(std::string_view name) const {
    const auto found = _fields.find(name);
    return found != _fields.end() ? &found->second : nullptr;
}

const ComponentType::Operation* ComponentType::FindOperation(std::string_view name) const {
    const auto found = _operations.find(name);
    return found != _operations.end() ? &found->second : nullptr;
}

void ComponentType::AddField(std::string name, FieldCompiler compile) {
    if (!_fields.emplace(name, std::move(compile)).second)
        throw std::logic_error("field '" + name + "' of " + _name + " registered twice");
}

void ComponentType::AddOperation(std::string name, Operation operation) {
    if (!_operations.emplace(name, std::move(operation)).second)
        throw std::logic_error("operation '" + name + "' of " + _name + " registered twice");
}

}  // namespace Platform::Prefab
