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
// stand in lists in that order, their coroutines apart so that a frame's resumptions read
// one dense list; a task that ends leaves a hole there, closed after the frame's
// resumptions, so no resumption moves the others. The tasks started in a frame stand
// last: up to them, a frame wait is over whenever the phase comes, so it costs no check.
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
    bool IsReady(std::size_t slot, Detail::TaskRoot& root, const FrameTime& time);
    void Run(std::size_t slot, Detail::TaskRoot& root, std::coroutine_handle<> point);
    void Resume(std::size_t slot, Detail::TaskRoot& root, std::coroutine_handle<> point);
    void ResumeAfterWait(std::size_t slot, Detail::TaskRoot& root, Task::Handle task);
    void EndIfOver(std::size_t slot, const Detail::TaskRoot& root);
    void End(TaskEntry& entry);
    void Remove(const TaskEntry& entry);
    void CloseHoles();

    Engine& _engine;
    std::vector<std::shared_ptr<TaskEntry>> _entries;  // start order; empty where a task ended
    std::vector<Task::Handle> _coroutines;             // the same, their coroutines
    std::size_t _holes = 0;
    std::int64_t _tailFrame = -1;  // the frame in which the tasks from _tailStart on were started
    std::size_t _tailStart = 0;
    // The task being resumed, which a stop must not destroy; the others that run are marked
    // by their wait.
    Detail::TaskRoot* _running = nullptr;
};

}  // namespace Platform
