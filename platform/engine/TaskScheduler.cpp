#include "platform/engine/TaskScheduler.h"

#include "platform/engine/Behaviour.h"
#include "platform/engine/Engine.h"

#include <algorithm>
#include <exception>
#include <string>
#include <utility>

namespace Platform {

namespace {

bool IsOver(const Detail::TaskRoot& root, const FrameTime& time) {
    using Wait = Detail::TaskRoot::Wait;
    switch (root.wait) {
        case Wait::None: return false;
        case Wait::Frame: return time.frameCount > root.frame;
        case Wait::ScaledTime: return time.time - root.timeWait->since + TIME_TOLERANCE >= root.timeWait->seconds;
        case Wait::UnscaledTime:
            return time.unscaledTime - root.timeWait->since + TIME_TOLERANCE >= root.timeWait->seconds;
        case Wait::Predicate: return (*root.predicate)();
    }
    return false;
}

}  // namespace

bool TaskHandle::IsRunning() const noexcept {
    auto entry = _entry.lock();
    return entry && !entry->stopped && !entry->root().finished;
}

void TaskHandle::Stop() const {
    if (auto entry = _entry.lock(); entry && !entry->stopped) entry->scheduler->Stop(*entry);
}

TaskScheduler::~TaskScheduler() { Clear(); }

void TaskScheduler::Clear() {
    auto entries = std::exchange(_entries, {});
    _roots.clear();
    _holes = 0;
    for (auto& entry : entries)
        if (entry) entry->stopped = true;
}

TaskHandle TaskScheduler::Start(const Behaviour& owner, Task task) {
    if (!task.IsValid()) return {};
    auto entry = std::make_shared<TaskEntry>();
    entry->slot = _entries.size();
    entry->owner = &owner;
    entry->task = std::move(task);
    entry->scheduler = this;
    auto& promise = entry->task.handle().promise();
    promise.ownRoot.time = &_engine.time();
    promise.root = &promise.ownRoot;
    _entries.push_back(entry);
    _roots.push_back(&promise.ownRoot);
    TaskHandle handle(entry);
    Run(entry->slot, promise.ownRoot, entry->task.handle());
    return handle;
}

// The task stays whole while it runs: a task stopped while it runs leaves its slot only
// after it suspends.
void TaskScheduler::Run(std::size_t slot, Detail::TaskRoot& root, std::coroutine_handle<> point) {
    root.running = true;
    root.frame = _engine.time().frameCount;
    point.resume();
    root.running = false;
    if (root.finished || root.stopped) End(*_entries[slot]);
}

void TaskScheduler::End(TaskEntry& entry) {
    if (entry.root().finished) {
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

void TaskScheduler::ResumeReady() {
    using Wait = Detail::TaskRoot::Wait;
    const FrameTime& time = _engine.time();
    const std::size_t count = _roots.size();  // tasks started from here on wait for the next frame
    for (std::size_t i = 0; i < count; ++i) {
        Detail::TaskRoot* root = _roots[i];
        if (root == nullptr) continue;  // a stopped task leaves its slot unless it runs, and none of these runs now
        if (root->wait == Wait::Frame) {
            if (time.frameCount <= root->frame) continue;
        } else if (!IsOver(*root, time) || _roots[i] != root || root->stopped) {
            continue;  // not yet, or its Until predicate stopped this very task
        }
        root->wait = Wait::None;
        Run(i, *root, root->resumePoint);
    }
    if (_holes > 0) CloseHoles();
}

void TaskScheduler::CloseHoles() {
    std::erase_if(_entries, [](const auto& e) { return !e; });
    std::erase(_roots, nullptr);
    for (std::size_t i = 0; i < _entries.size(); ++i) _entries[i]->slot = i;
    _holes = 0;
}

void TaskScheduler::Stop(TaskEntry& entry) {
    Detail::TaskRoot& root = entry.root();
    entry.stopped = true;
    root.stopped = true;
    // A task that stops itself is destroyed when it next suspends, never while it runs.
    if (!root.running) Remove(entry);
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
    _roots[entry.slot] = nullptr;
    ++_holes;
    keep->stopped = true;
    keep->task = Task();
}

}  // namespace Platform
