#pragma once

#include <cstdint>
#include <memory>

namespace Platform {

class InvokeScheduler;

// Names one scheduled delayed call, so exactly that call can be cancelled. A handle that
// outlives its engine names nothing: not pending, and cancelling it does nothing.
class InvokeHandle {
public:
    InvokeHandle() = default;
    InvokeHandle(std::weak_ptr<InvokeScheduler> scheduler, std::uint64_t id)
        : _scheduler(std::move(scheduler)), _id(id) {}

    [[nodiscard]] bool IsPending() const;
    void Cancel() const;
    [[nodiscard]] std::uint64_t id() const noexcept { return _id; }

private:
    std::weak_ptr<InvokeScheduler> _scheduler;
    std::uint64_t _id = 0;
};

}  // namespace Platform
