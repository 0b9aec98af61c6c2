#pragma once

#include "platform/prefab/CallArgument.h"
#include "platform/prefab/ComponentRegistry.h"
#include "platform/prefab/ComponentType.h"

#include <cstddef>
#include <functional>
#include <optional>
#include <vector>

namespace Platform::Prefab {

class BuiltObjects;
class FieldContext;
struct PrefabNode;

// One call a control's event makes, as its file names it: {"target": path, "component":
// name, "operation": name}, with an "argument" of its own instead of the event's value,
// and "wayOut": true for a call that leaves the app (it goes through the registry's guard).
class EventCall {
public:
    // The field's list of calls, checked against what the event gives.
    [[nodiscard]] static std::vector<EventCall> ReadAll(const FieldContext& context, ArgumentKind eventGives);

    // What the event calls in one build: the operation on that build's component, as long
    // as it exists.
    [[nodiscard]] std::function<void(const CallArgument&)> Bind(const BuiltObjects& built) const;

private:
    const PrefabNode* _target = nullptr;
    std::size_t _component = 0;
    ComponentType::Operation _operation;
    std::optional<CallArgument> _argument;
    ComponentRegistry::WayOutGuard _guard;  // empty unless the call leaves the app
};

}  // namespace Platform::Prefab
