#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/InvokeHandle.h"
#include "platform/engine/Task.h"
#include "platform/engine/TaskHandle.h"

#include <any>
#include <functional>
#include <map>
#include <string>

namespace Platform {

using MessageArg = std::any;

// A script on a scene object. The engine calls the notifications below; the order within
// a frame is written down in ARCHITECTURE.md.
class Behaviour : public Component {
public:
    // The object became active for the first time (or was created active). Runs once.
    virtual void OnCreated() {}
    // The behaviour became active and enabled / stopped being so.
    virtual void OnActivated() {}
    virtual void OnDeactivated() {}
    // Once, before the first OnFrame, in the first frame after it became active.
    virtual void OnSceneStart() {}
    virtual void OnFrame() {}
    // The object is being destroyed (scene unload, Destroy, quit). Only for created behaviours.
    virtual void OnObjectDestroyed() {}
    virtual void OnAppPause(bool /*paused*/) {}
    virtual void OnAppQuit() {}

    [[nodiscard]] bool enabled() const noexcept { return _enabled; }
    void SetEnabled(bool value);
    [[nodiscard]] bool IsActiveAndEnabled() const noexcept;

    // Frame tasks. Starting runs the task at once until its first wait; it then belongs to
    // this behaviour and ends when the behaviour is deactivated or destroyed. A behaviour
    // that is not active refuses to start one (logged) and returns an empty handle.
    TaskHandle StartTask(Task task);
    void StopAllTasks();

    // Delayed call of a named operation in scaled game time.
    InvokeHandle Invoke(std::string name, float delaySeconds, std::function<void()> fn);
    void CancelInvoke();
    void CancelInvoke(const std::string& name);
    [[nodiscard]] bool IsInvoking(const std::string& name) const;

    // Named notifications (SendMessage, BroadcastMessage). Registering a name again
    // replaces that receiver; the argument is empty when the sender gave none.
    void Receive(const std::string& name, std::function<void(const MessageArg&)> fn);
    void Receive(const std::string& name, std::function<void()> fn);
    void StopReceiving(const std::string& name);
    bool Deliver(const std::string& name, const MessageArg& arg);

private:
    friend class Engine;
    bool _enabled = true;
    bool _created = false;
    bool _activeNotified = false;
    bool _started = false;
    bool _startQueued = false;
    std::map<std::string, std::function<void(const MessageArg&)>> _receivers;
};

}  // namespace Platform
