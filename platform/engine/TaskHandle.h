#pragma once

#include <memory>

namespace Platform {

struct TaskEntry;

// An observer of a started frame task. Awaitable from another task (waits until it ends).
class TaskHandle {
public:
    TaskHandle() = default;
    explicit TaskHandle(std::weak_ptr<TaskEntry> entry) : _entry(std::move(entry)) {}

    [[nodiscard]] bool IsRunning() const noexcept;
    [[nodiscard]] bool IsDone() const noexcept { return !IsRunning(); }
    // Ends the task; what comes after its current wait never runs.
    void Stop() const;

private:
    std::weak_ptr<TaskEntry> _entry;
};

}  // namespace Platform
