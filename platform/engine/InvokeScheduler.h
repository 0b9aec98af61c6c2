#pragma once

#include "platform/engine/InvokeHandle.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Platform {

class Behaviour;

// Delayed calls of named operations, due in scaled game time. Calls due in the same frame
// run in the order of their due time, then in the order they were scheduled.
class InvokeScheduler {
public:
    InvokeScheduler() = default;
    // Its handles observe this very object.
    InvokeScheduler(const InvokeScheduler&) = delete;
    InvokeScheduler& operator=(const InvokeScheduler&) = delete;

    InvokeHandle Schedule(const Behaviour& owner, std::string name, double dueTime, std::function<void()> fn);
    // Runs every call due at `now` that was scheduled before this call began.
    void RunDue(double now);

    void Cancel(std::uint64_t id);
    void CancelOwnedBy(const Behaviour& owner);
    void CancelOwnedBy(const Behaviour& owner, const std::string& name);
    [[nodiscard]] bool IsPending(std::uint64_t id) const;
    [[nodiscard]] bool IsPending(const Behaviour& owner, const std::string& name) const;

private:
    struct Call {
        std::uint64_t id;
        const Behaviour* owner;
        std::string name;
        double dueTime;
        std::function<void()> fn;
    };
    std::vector<Call> _calls;
    std::uint64_t _nextId = 0;
    // Owns nothing; its handles' weak links expire with it. Last, so it goes first: a
    // handle a dying call holds sees the scheduler gone.
    std::shared_ptr<InvokeScheduler> _self{this, [](InvokeScheduler*) {}};
};

}  // namespace Platform
