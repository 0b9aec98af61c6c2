/*
 * Turns the calls a scene file lists for an event into functions the event can run. Reading
 * happens once, while the file is checked: names are resolved to a node, a component's place on it
 * and an operation, and a mistake is thrown with its origin. Binding happens for a build and looks
 * up that build's component from the stored node and place. Running the bound function picks the
 * argument, checks that the component still exists and, for a way out, goes through the guard.
 */
#include "platform/prefab/EventCall.h"

#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"
#include "platform/prefab/BuiltObjects.h"
#include "platform/prefab/FieldContext.h"
#include "platform/prefab/FieldKinds.h"

namespace Platform::Prefab {

namespace {

using Json::Value;

const Value& RequiredMember(const Value& call, const char* member, const Origin& at) {
    const Value* value = call.Find(member);
    if (value == nullptr) throw at.Error(std::string("a call needs its \"") + member + "\"");
    return *value;
}

std::string CallText(const Value& value, const Origin& at) {
    Expect(value, Value::Kind::String, at);
    return value.AsString();
}

}  // namespace

std::vector<EventCall> EventCall::ReadAll(const FieldContext& context, ArgumentKind eventGives) {
    const Value& value = context.value();
    const Origin& origin = context.origin();
    Expect(value, Value::Kind::Array, origin);
    std::vector<EventCall> calls;
    const auto& items = value.AsArray();
    for (std::size_t i = 0; i < items.size(); ++i) {
        const Value& item = items[i];
        const Origin at = origin.At(i);
        Expect(item, Value::Kind::Object, at);
        // Unknown members are refused so that a misspelt optional one, such as "wayout", cannot
        // pass unnoticed and leave the call unguarded.
        for (const auto& [name, member] : item.AsObject())
            if (name != "target" && name != "component" && name != "operation" && name != "argument" &&
                name != "wayOut")
                throw at.At(name).Error("unknown member '" + name + "' of a call");
        EventCall call;
        const Value& target = RequiredMember(item, "target", at);
        // Only the node's address is kept, so the node must outlive the call and every later Bind.
        call._target = &context.Object(target, at.At("target"));
        const std::string componentName = CallText(RequiredMember(item, "component", at), at.At("component"));
        const ComponentType* type = context.registry().Find(componentName);
        if (type == nullptr) throw at.At("component").Error("unknown component '" + componentName + "'");
        // The match is by DerivesFrom, so a file may name a base type and get the first component
        // derived from it. What is stored is a position in the node's component list, which Bind
        // hands to ComponentAt.
        call._component = context.ComponentOn(
            *call._target, [type](const ComponentType& t) { return t.DerivesFrom(*type); }, componentName,
            target.AsString(), at.At("target"));
        const std::string operationName = CallText(RequiredMember(item, "operation", at), at.At("operation"));
        // Looked up on the type the file names, not on the type of the component found.
        const ComponentType::Operation* operation = type->FindOperation(operationName);
        if (operation == nullptr)
            throw at.At("operation").Error("unknown operation '" + operationName + "' of " + componentName);
        call._operation = *operation;
        const std::string what = "the operation '" + operationName + "' of " + componentName;
        if (const Value* argument = item.Find("argument")) {
            if (operation->argument == ArgumentKind::None) throw at.At("argument").Error(what + " takes no argument");
            call._argument = ArgumentFrom(*argument, operation->argument);
            if (!call._argument)
                throw at.At("argument").Error(what + " takes " + std::string(ArgumentKindName(operation->argument)));
        } else if (operation->argument != ArgumentKind::None && operation->argument != eventGives) {
            // Without an argument of its own, the call relies on the event's value, so the kinds
            // must be equal; nothing is converted. An operation that takes nothing fits any event.
            throw at.Error(what + " takes " + std::string(ArgumentKindName(operation->argument)) + "; the event '" +
                           context.fieldName() + "' of " + context.componentName() + " gives " +
                           std::string(ArgumentKindName(eventGives)));
        }
        if (const Value* wayOut = item.Find("wayOut")) {
            Expect(*wayOut, Value::Kind::Bool, at.At("wayOut"));
            if (wayOut->AsBool()) {
                if (!context.registry().wayOutGuard())
                    throw at.At("wayOut").Error("nothing guards the ways out of the app here");
                // Bind casts the component to Behaviour before calling the guard, and this check
                // on the named type is what that cast relies on.
                if (!type->Is<Behaviour>())
                    throw at.At("wayOut").Error("a way out is asked for by a behaviour, and " + componentName +
                                                " is none");
                call._guard = context.registry().wayOutGuard();
            }
        }
        calls.push_back(std::move(call));
    }
    return calls;
}

std::function<void(const CallArgument&)> EventCall::Bind(const BuiltObjects& built) const {
    // The function holds a Ref and copies of the operation, argument and guard, so it does not
    // need this EventCall afterwards.
    const Ref<Component> target(built.ComponentAt(*_target, _component));
    auto operation = _operation.call;
    // Three cases meet here: an operation without argument gets a blank CallArgument, a written
    // argument is used as it stands, and an empty optional means the event's value is passed on.
    const auto argument =
        _operation.argument == ArgumentKind::None ? std::optional<CallArgument>(CallArgument{}) : _argument;
    return [target, operation, argument, guard = _guard](const CallArgument& given) {
        Component* component = target.Get();
        if (component == nullptr) return;
        const CallArgument passed = argument ? *argument : given;
        if (!guard) {
            operation(*component, passed);
            return;
        }
        // The action carries its own copy of the argument and asks the Ref again, because the
        // component may have gone by the time the guard runs it.
        guard(*dynamic_cast<Behaviour*>(component), [target, operation, passed] {
            if (Component* still = target.Get()) operation(*still, passed);
        });
    };
}

}  // namespace Platform::Prefab
