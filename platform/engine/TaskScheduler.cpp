#include "platform/engine/TaskScheduler.h"

#include "platform/engine/Behaviour.h"
#include "platform/engine/Engine.h"

#include <algorithm>
#include <exception>
#include <string>
#include <utility>

namespace Platform {

namespace {

// Frame waits are the caller's: they need no look at the clock; predicates are IsReady's.
bool IsOver(const Detail::TaskRoot& root, const FrameTime& time) {
    using Wait = Detail::TaskRoot::Wait;
    switch (root.wait) {
        case Wait::None:
        case Wait::Frame:
        case Wait::NestedFrame:
        case Wait::Predicate: return false;
        case Wait::ScaledTime: return time.time - root.timeWait->since + TIME_TOLERANCE >= root.timeWait->seconds;
        case Wait::UnscaledTime:
            return time.unscaledTime - root.timeWait->since + TIME_TOLERANCE >= root.timeWait->seconds;
    }
    return false;
}

}  // namespace

bool TaskHandle::IsRunning() const noexcept {
    auto entry = _entry.lock();
    return entry && !entry->stopped && !entry->root().finished();
}

void TaskHandle::Stop() const {
    if (auto entry = _entry.lock(); entry && !entry->stopped) entry->scheduler->Stop(*entry);
}

TaskScheduler::~TaskScheduler() { Clear(); }

void TaskScheduler::Clear() {
    auto entries = std::exchange(_entries, {});
    _coroutines.clear();
    _holes = 0;
    _tailFrame = -1;
    _running = nullptr;
    for (auto& entry : entries)
        if (entry) entry->stopped = true;
}

TaskHandle TaskScheduler::Start(const Behaviour& owner, Task task) {
    if (!task.IsValid()) return {};
    if (const std::int64_t frame = _engine.time().frameCount; frame != _tailFrame) {
        _tailFrame = frame;
        _tailStart = _entries.size();
    }
    auto entry = std::make_shared<TaskEntry>();
    const std::size_t slot = _entries.size();
    entry->slot = slot;
    entry->owner = &owner;
    entry->task = std::move(task);
    entry->scheduler = this;
    auto& promise = entry->task.handle().promise();
    promise.ownRoot.time = &_engine.time();
    promise.root = &promise.ownRoot;
    TaskHandle handle(entry);
    const auto start = entry->task.handle();
    _entries.push_back(std::move(entry));
    _coroutines.push_back(start);
    Run(slot, promise.ownRoot, start);
    return handle;
}

// The task stays whole while it runs: a task stopped while it runs leaves its slot only
// after it suspends. A task started by a running one runs inside it, which meanwhile is
// marked running by its wait.
void TaskScheduler::Run(std::size_t slot, Detail::TaskRoot& root, std::coroutine_handle<> point) {
    using Wait = Detail::TaskRoot::Wait;
    Detail::TaskRoot* outer = std::exchange(_running, &root);
    const Wait outerWait = outer != nullptr ? std::exchange(outer->wait, Wait::None) : Wait::None;
    root.wait = Wait::Frame;
    point.resume();
    _running = outer;
    if (outer != nullptr) outer->wait = outerWait;
    EndIfOver(slot, root);
}

// Within the phase no task runs between two resumptions, so _running is simply replaced.
void TaskScheduler::Resume(std::size_t slot, Detail::TaskRoot& root, std::coroutine_handle<> point) {
    _running = &root;
    point.resume();
    if (root.over != 0) {
        _running = nullptr;
        End(*_entries[slot]);
    }
}

// After a wait for time or a predicate, the task waits for the next frame where it stands.
void TaskScheduler::ResumeAfterWait(std::size_t slot, Detail::TaskRoot& root, Task::Handle task) {
    const std::coroutine_handle<> point = root.resumePoint;
    root.wait = point == task ? Detail::TaskRoot::Wait::Frame : Detail::TaskRoot::Wait::NestedFrame;
    Resume(slot, root, point);
}

void TaskScheduler::EndIfOver(std::size_t slot, const Detail::TaskRoot& root) {
    if (root.over != 0) End(*_entries[slot]);
}

void TaskScheduler::End(TaskEntry& entry) {
    if (entry.root().finished()) {
        if (auto error = entry.task.handle().promise().exception) {
            try {
                std::rethrow_exception(error);
            } catch (const std::exception& e) {
                _engine.log().Error(std::string("Frame task ended by an error: ") + e.what());
            } catch (...) {
                _engine.log().Error("Frame task ended by an unknown error");
            }
        }
    }
    Remove(entry);
}

// A predicate may stop its own task: the task counts as running meanwhile, so that its
// frame, and the predicate in it, outlive the call.
bool TaskScheduler::IsReady(std::size_t slot, Detail::TaskRoot& root, const FrameTime& time) {
    using Wait = Detail::TaskRoot::Wait;
    if (root.wait != Wait::Predicate) return IsOver(root, time);
    _running = nullptr;  // the task resumed last is suspended
    root.wait = Wait::None;
    bool over = false;
    try {
        over = (*root.predicate)();
    } catch (...) {
        root.wait = Wait::Predicate;  // the task still waits, as it did before the call
        throw;
    }
    root.wait = Wait::Predicate;
    if (!root.stopped()) return over;
    EndIfOver(slot, root);
    return false;
}

void TaskScheduler::ResumeReady() {
    using Wait = Detail::TaskRoot::Wait;
    const FrameTime& time = _engine.time();
    const std::size_t count = _coroutines.size();  // tasks started from here on wait for the next frame
    const std::size_t due = _tailFrame == time.frameCount ? _tailStart : count;
    for (std::size_t i = 0; i < due; ++i) {
        const Task::Handle task = _coroutines[i];
        if (!task) continue;  // a stopped task leaves its slot unless it runs, and none of these runs now
        Detail::TaskRoot& root = task.promise().ownRoot;
        if (root.wait == Wait::Frame) {
            Resume(i, root, task);
        } else if (root.wait == Wait::NestedFrame) {
            Resume(i, root, root.resumePoint);
        } else if (IsReady(i, root, time)) {
            ResumeAfterWait(i, root, task);
        }
    }
    // Started earlier in this frame: only their waits for time or a predicate may be over.
    for (std::size_t i = due; i < count; ++i) {
        const Task::Handle task = _coroutines[i];
        if (!task) continue;
        Detail::TaskRoot& root = task.promise().ownRoot;
        if (root.wait == Wait::Frame || root.wait == Wait::NestedFrame || !IsReady(i, root, time)) continue;
        ResumeAfterWait(i, root, task);
    }
    _running = nullptr;
    if (_holes > 0) CloseHoles();
}

void TaskScheduler::CloseHoles() {
    std::erase_if(_entries, [](const auto& e) { return !e; });
    std::erase(_coroutines, nullptr);
    for (std::size_t i = 0; i < _entries.size(); ++i) _entries[i]->slot = i;
    _holes = 0;
}

void TaskScheduler::Stop(TaskEntry& entry) {
    Detail::TaskRoot& root = entry.root();
    entry.stopped = true;
    root.over |= Detail::TaskRoot::STOPPED;
    // A task that stops itself is destroyed when it next suspends, never while it runs.
    if (&root != _running && root.wait != Detail::TaskRoot::Wait::None) Remove(entry);
}

void TaskScheduler::StopOwnedBy(const Behaviour& owner) {
    const std::size_t count = _entries.size();
    for (std::size_t i = 0; i < count; ++i) {
        TaskEntry* entry = _entries[i].get();
        if (entry != nullptr && entry->owner == &owner && !entry->stopped) Stop(*entry);
    }
}

void TaskScheduler::Remove(const TaskEntry& entry) {
    if (entry.slot >= _entries.size() || _entries[entry.slot].get() != &entry) return;
    auto keep = std::move(_entries[entry.slot]);  // the frame's destructors may start or stop other tasks
    _coroutines[entry.slot] = nullptr;
    ++_holes;
    keep->stopped = true;
    keep->task = Task();
}

}  // namespace Platform
