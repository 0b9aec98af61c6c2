#pragma once

#include "platform/engine/Task.h"
#include "platform/engine/TaskHandle.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Platform {

class Behaviour;
class Engine;

struct TaskEntry {
    std::uint64_t id = 0;
    const Behaviour* owner = nullptr;
    Task task;
    Detail::TaskRoot root;
    bool running = false;
    bool stopped = false;
    class TaskScheduler* scheduler = nullptr;
};

// Runs the root frame tasks of all behaviours, in the order they were started.
class TaskScheduler {
public:
    explicit TaskScheduler(Engine& engine) : _engine(engine) {}
    TaskScheduler(const TaskScheduler&) = delete;
    TaskScheduler& operator=(const TaskScheduler&) = delete;
    ~TaskScheduler();

    // Resumes, once, every task whose wait is over; tasks started meanwhile wait for the next frame.
    void ResumeReady();
    void StopOwnedBy(const Behaviour& owner);
    // Ends every task at once; for the engine's teardown.
    void Clear();
    [[nodiscard]] std::size_t RunningCount() const noexcept { return _entries.size(); }

private:
    // Only an active behaviour starts a task, so deactivation is where its tasks end.
    friend class Behaviour;
    friend class TaskHandle;
    TaskHandle Start(const Behaviour& owner, Task task);
    void Stop(TaskEntry& entry);
    void Run(const std::shared_ptr<TaskEntry>& entry, std::coroutine_handle<> point);
    void Remove(const TaskEntry& entry);

    Engine& _engine;
    std::vector<std::shared_ptr<TaskEntry>> _entries;
    std::uint64_t _nextId = 0;
};

}  // namespace Platform
