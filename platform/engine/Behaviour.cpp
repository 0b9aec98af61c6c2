/*
 * Passes a behaviour's tasks and delayed calls to the engine's schedulers with the behaviour as
 * owner, so they can be stopped together. Named messages stay here, in a map of receivers that
 * Deliver calls directly.
 */
#include "platform/engine/Behaviour.h"

#include "platform/engine/Engine.h"

namespace Platform {

// The flag changes before the engine refreshes the object, so the refresh sees the new value;
// setting the same value again does nothing.
void Behaviour::SetEnabled(bool value) {
    if (_enabled == value) return;
    _enabled = value;
    engine().RefreshActivation(gameObject());
}

bool Behaviour::IsActiveAndEnabled() const noexcept {
    return _enabled && _activeNotified && !IsPendingDestroy() && gameObject().activeInHierarchy();
}

TaskHandle Behaviour::StartTask(Task task) {
    if (!_activeNotified) {
        engine().log().Warning("Frame task couldn't be started because the game object '" + gameObject().name() +
                               "' is inactive!");
        return {};
    }
    return engine().tasks().Start(*this, std::move(task));
}

void Behaviour::StopAllTasks() { engine().tasks().StopOwnedBy(*this); }

// The due time is absolute: a delay of 2.5 asked for at time 10 falls due at 12.5.
InvokeHandle Behaviour::Invoke(std::string name, float delaySeconds, std::function<void()> fn) {
    return engine().invokes().Schedule(*this, std::move(name), engine().time().time + delaySeconds, std::move(fn));
}

void Behaviour::CancelInvoke() { engine().invokes().CancelOwnedBy(*this); }

void Behaviour::CancelInvoke(const std::string& name) { engine().invokes().CancelOwnedBy(*this, name); }

bool Behaviour::IsInvoking(const std::string& name) const { return engine().invokes().IsPending(*this, name); }

void Behaviour::Receive(const std::string& name, std::function<void(const MessageArg&)> fn) {
    _receivers[name] = std::move(fn);
}

void Behaviour::Receive(const std::string& name, std::function<void()> fn) {
    // Wrapped to drop the argument, so both kinds of receiver share one map and one name replaces
    // the other.
    _receivers[name] = [fn = std::move(fn)](const MessageArg&) { fn(); };
}

void Behaviour::StopReceiving(const std::string& name) { _receivers.erase(name); }

bool Behaviour::Deliver(const std::string& name, const MessageArg& arg) {
    auto it = _receivers.find(name);
    if (it == _receivers.end()) return false;
    auto fn = it->second;  // the receiver may replace itself
    fn(arg);
    return true;
}

}  // namespace Platform
