#pragma once

#include <cstdint>

namespace Platform {

class InvokeScheduler;

// Names one scheduled delayed call, so exactly that call can be cancelled.
class InvokeHandle {
public:
    InvokeHandle() = default;
    InvokeHandle(InvokeScheduler* scheduler, std::uint64_t id) : _scheduler(scheduler), _id(id) {}

    [[nodiscard]] bool IsPending() const;
    void Cancel() const;
    [[nodiscard]] std::uint64_t id() const noexcept { return _id; }

private:
    InvokeScheduler* _scheduler = nullptr;
    std::uint64_t _id = 0;
};

}  // namespace Platform
