#include "platform/engine/TaskScheduler.h"

#include "platform/engine/Behaviour.h"
#include "platform/engine/Engine.h"

#include <algorithm>
#include <exception>
#include <string>
#include <utility>

namespace Platform {

namespace Detail {

WaitAwaiter MakeWait(TaskRoot* root, NextFrame) {
    Engine* engine = root->engine;
    const auto frame = engine->time().frameCount;
    return WaitAwaiter(root, false, [engine, frame] { return engine->time().frameCount > frame; });
}

namespace {

// A wait of `seconds` on one of the frame's clocks (scaled or unscaled time).
WaitAwaiter WaitOn(TaskRoot* root, double FrameTime::*clock, double seconds) {
    Engine* engine = root->engine;
    const double start = engine->time().*clock;
    return WaitAwaiter(root, seconds <= 0.0, [engine, clock, start, seconds] {
        return engine->time().*clock - start + TIME_TOLERANCE >= seconds;
    });
}

}  // namespace

WaitAwaiter MakeWait(TaskRoot* root, Seconds wait) { return WaitOn(root, &FrameTime::time, wait.seconds); }

WaitAwaiter MakeWait(TaskRoot* root, SecondsUnscaled wait) {
    return WaitOn(root, &FrameTime::unscaledTime, wait.seconds);
}

WaitAwaiter MakeWait(TaskRoot* root, Until wait) {
    const bool now = wait.predicate();
    return WaitAwaiter(root, now, std::move(wait.predicate));
}

}  // namespace Detail

bool TaskHandle::IsRunning() const noexcept {
    auto entry = _entry.lock();
    return entry && !entry->stopped && !entry->root.finished;
}

void TaskHandle::Stop() const {
    if (auto entry = _entry.lock(); entry && !entry->stopped) entry->scheduler->Stop(*entry);
}

TaskScheduler::~TaskScheduler() { Clear(); }

void TaskScheduler::Clear() {
    auto entries = std::exchange(_entries, {});
    for (auto& entry : entries) entry->stopped = true;
}

TaskHandle TaskScheduler::Start(const Behaviour& owner, Task task) {
    if (!task.IsValid()) return {};
    auto entry = std::make_shared<TaskEntry>();
    entry->id = ++_nextId;
    entry->owner = &owner;
    entry->task = std::move(task);
    entry->root.engine = &_engine;
    entry->scheduler = this;
    entry->task.handle().promise().root = &entry->root;
    _entries.push_back(entry);
    TaskHandle handle(entry);
    Run(entry, entry->task.handle());
    return handle;
}

void TaskScheduler::Run(const std::shared_ptr<TaskEntry>& entry, std::coroutine_handle<> point) {
    entry->running = true;
    point.resume();
    entry->running = false;
    if (entry->root.finished) {
        if (auto error = entry->task.handle().promise().exception) {
            try {
                std::rethrow_exception(error);
            } catch (const std::exception& e) {
                _engine.log().Error(std::string("Frame task ended by an error: ") + e.what());
            } catch (...) {
                _engine.log().Error("Frame task ended by an unknown error");
            }
        }
        entry->stopped = true;
    }
    if (entry->stopped) Remove(*entry);
}

void TaskScheduler::ResumeReady() {
    const auto snapshot = _entries;
    for (const auto& entry : snapshot) {
        if (entry->stopped || !entry->root.ready || !entry->root.ready()) continue;
        auto point = std::exchange(entry->root.resumePoint, nullptr);
        entry->root.ready = nullptr;
        Run(entry, point);
    }
}

void TaskScheduler::Stop(TaskEntry& entry) {
    entry.stopped = true;
    // A task that stops itself is destroyed when it next suspends, never while it runs.
    if (!entry.running) Remove(entry);
}

void TaskScheduler::StopOwnedBy(const Behaviour& owner) {
    const auto snapshot = _entries;
    for (const auto& entry : snapshot)
        if (entry->owner == &owner && !entry->stopped) Stop(*entry);
}

void TaskScheduler::Remove(const TaskEntry& entry) {
    auto it = std::find_if(_entries.begin(), _entries.end(), [&](const auto& e) { return e.get() == &entry; });
    if (it == _entries.end()) return;
    auto keep = *it;  // the frame's destructors may start or stop other tasks
    _entries.erase(it);
    keep->task = Task();
}

}  // namespace Platform
