#pragma once

#include "platform/engine/Task.h"
#include "platform/engine/TaskHandle.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Platform {

class Behaviour;
class Engine;

// A started root task: its owner and the coroutine. Its TaskRoot is in the coroutine's frame.
struct TaskEntry {
    std::size_t slot = 0;  // its place in the scheduler's lists
    bool stopped = false;  // once set, the frame may be gone
    const Behaviour* owner = nullptr;
    Task task;
    class TaskScheduler* scheduler = nullptr;

    [[nodiscard]] Detail::TaskRoot& root() const noexcept { return task.handle().promise().ownRoot; }
};

// Runs the root frame tasks of all behaviours, in the order they were started. The tasks
// stand in lists in that order, their roots apart so that a frame's resumptions read one
// dense list; a task that ends leaves a hole there, closed after the frame's
// resumptions, so no resumption moves the others.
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
    [[nodiscard]] std::size_t runningCount() const noexcept { return _entries.size() - _holes; }

private:
    // Only an active behaviour starts a task, so deactivation is where its tasks end.
    friend class Behaviour;
    friend class TaskHandle;
    TaskHandle Start(const Behaviour& owner, Task task);
    void Stop(TaskEntry& entry);
    void Run(std::size_t slot, Detail::TaskRoot& root, std::coroutine_handle<> point);
    void End(TaskEntry& entry);
    void Remove(const TaskEntry& entry);
    void CloseHoles();

    Engine& _engine;
    std::vector<std::shared_ptr<TaskEntry>> _entries;  // start order; empty where a task ended
    std::vector<Detail::TaskRoot*> _roots;             // the same, their roots
    std::size_t _holes = 0;
};

}  // namespace Platform
