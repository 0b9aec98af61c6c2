/*
 * Looks up and registers a component's fields and operations by name, and answers whether one
 * component type derives from another. Derivation is tested by throwing a pointer, and the answer
 * is remembered for the rest of the process.
 */
#include "platform/prefab/ComponentType.h"

#include <map>
#include <mutex>
#include <stdexcept>
#include <utility>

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
    // `name` is copied, not moved, because the error message still needs it.
    if (!_fields.emplace(name, std::move(compile)).second)
        throw std::logic_error("field '" + name + "' of " + _name + " registered twice");
}

void ComponentType::AddOperation(std::string name, Operation operation) {
    if (!_operations.emplace(name, std::move(operation)).second)
        throw std::logic_error("operation '" + name + "' of " + _name + " registered twice");
}

bool ComponentType::Derives(std::type_index derived, std::type_index base, void (*throwPointer)(),
                            bool (*catches)(void (*)())) {
    static std::mutex mutex;
    static std::map<std::pair<std::type_index, std::type_index>, bool> known;
    const std::pair pair{derived, base};
    {
        const std::lock_guard lock(mutex);
        if (const auto found = known.find(pair); found != known.end()) return found->second;
    }
    // Run without the lock, so a slow throw does not hold up other threads. Two threads may then
    // both test a new pair; they get the same answer, and emplace keeps the first.
    const bool derives = catches(throwPointer);
    const std::lock_guard lock(mutex);
    known.emplace(pair, derives);
    return derives;
}

}  // namespace Platform::Prefab
