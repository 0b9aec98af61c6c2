#include "platform/engine/InvokeScheduler.h"

#include "platform/engine/FrameTime.h"

#include <algorithm>

namespace Platform {

bool InvokeHandle::IsPending() const {
    const auto scheduler = _scheduler.lock();
    return scheduler && scheduler->IsPending(_id);
}

void InvokeHandle::Cancel() const {
    if (const auto scheduler = _scheduler.lock()) scheduler->Cancel(_id);
}

InvokeHandle InvokeScheduler::Schedule(const Behaviour& owner, std::string name, double dueTime,
                                       std::function<void()> fn) {
    const auto id = ++_nextId;
    _calls.push_back({id, &owner, std::move(name), dueTime, std::move(fn)});
    return InvokeHandle(_self, id);
}

void InvokeScheduler::RunDue(double now) {
    const auto lastId = _nextId;
    // Holds ids rather than iterators, since a running call may schedule or cancel others and so
    // shift _calls.
    std::vector<std::pair<double, std::uint64_t>> due;
    for (const auto& call : _calls)
        if (call.dueTime <= now + TIME_TOLERANCE && call.id <= lastId) due.emplace_back(call.dueTime, call.id);
    std::sort(due.begin(), due.end());
    for (const auto& [time, id] : due) {
        auto it = std::find_if(_calls.begin(), _calls.end(), [id = id](const Call& c) { return c.id == id; });
        if (it == _calls.end()) continue;  // cancelled by an earlier call of this frame
        // Moved out and erased before running, so changes to the list cannot destroy the running
        // function, and its id is no longer pending.
        auto fn = std::move(it->fn);
        _calls.erase(it);
        fn();
    }
}

void InvokeScheduler::Cancel(std::uint64_t id) {
    std::erase_if(_calls, [id](const Call& c) { return c.id == id; });
}

void InvokeScheduler::CancelOwnedBy(const Behaviour& owner) {
    // Owners are compared by address, never dereferenced.
    std::erase_if(_calls, [&](const Call& c) { return c.owner == &owner; });
}

void InvokeScheduler::CancelOwnedBy(const Behaviour& owner, const std::string& name) {
    std::erase_if(_calls, [&](const Call& c) { return c.owner == &owner && c.name == name; });
}

bool InvokeScheduler::IsPending(std::uint64_t id) const {
    return std::any_of(_calls.begin(), _calls.end(), [id](const Call& c) { return c.id == id; });
}

bool InvokeScheduler::IsPending(const Behaviour& owner, const std::string& name) const {
    return std::any_of(_calls.begin(), _calls.end(),
                       [&](const Call& c) { return c.owner == &owner && c.name == name; });
}

}  // namespace Platform
