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
    Wait wait;
    wait.kind = Wait::Kind::Frame;
    wait.frame = root->engine->time().frameCount;
    return WaitAwaiter(root, false, std::move(wait));
}

namespace {

// A wait of `seconds` on one of the frame's clocks (scaled or unscaled time).
WaitAwaiter WaitOn(TaskRoot* root, Wait::Kind kind, double since, double seconds) {
    Wait wait;
    wait.kind = kind;
    wait.since = since;
    wait.seconds = seconds;
    return WaitAwaiter(root, seconds <= 0.0, std::move(wait));
}

bool IsOver(const Wait& wait, const FrameTime& time) {
    switch (wait.kind) {
        case Wait::Kind::None: return false;
        case Wait::Kind::Frame: return time.frameCount > wait.frame;
        case Wait::Kind::ScaledTime: return time.time - wait.since + TIME_TOLERANCE >= wait.seconds;
        case Wait::Kind::UnscaledTime: return time.unscaledTime - wait.since + TIME_TOLERANCE >= wait.seconds;
        case Wait::Kind::Predicate: return wait.predicate();
    }
    return false;
}

}  // namespace

WaitAwaiter MakeWait(TaskRoot* root, Seconds wait) {
    return WaitOn(root, Wait::Kind::ScaledTime, root->engine->time().time, wait.seconds);
}

WaitAwaiter MakeWait(TaskRoot* root, SecondsUnscaled wait) {
    return WaitOn(root, Wait::Kind::UnscaledTime, root->engine->time().unscaledTime, wait.seconds);
}

WaitAwaiter MakeWait(TaskRoot* root, Until wait) {
    const bool now = wait.predicate();
    Wait until;
    until.kind = Wait::Kind::Predicate;
    until.predicate = std::move(wait.predicate);
    return WaitAwaiter(root, now, std::move(until));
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
    entry->root.engine = &_engine;
    entry->scheduler = this;
    entry->task.handle().promise().root = &entry->root;
    _entries.push_back(entry);
    TaskHandle handle(entry);
    Run(*entry, entry->task.handle());
    return handle;
}

// The entry stays alive while it runs: its slot holds it, and a task stopped while it
// runs leaves its slot only after it suspends.
void TaskScheduler::Run(TaskEntry& entry, std::coroutine_handle<> point) {
    entry.running = true;
    point.resume();
    entry.running = false;
    if (entry.root.finished) {
        if (auto error = entry.task.handle().promise().exception) {
            try {
                std::rethrow_exception(error);
            } catch (const std::exception& e) {
                _engine.log().Error(std::string("Frame task ended by an error: ") + e.what());
            } catch (...) {
                _engine.log().Error("Frame task ended by an unknown error");
            }
        }
        entry.stopped = true;
    }
    if (entry.stopped) Remove(entry);
}

void TaskScheduler::ResumeReady() {
    const FrameTime& time = _engine.time();
    const std::size_t count = _entries.size();  // tasks started from here on wait for the next frame
    for (std::size_t i = 0; i < count; ++i) {
        TaskEntry* entry = _entries[i].get();
        if (entry == nullptr || entry->stopped || !Detail::IsOver(entry->root.wait, time)) continue;
        // An Until predicate may have stopped this very task: its slot is empty then.
        if (_entries[i].get() != entry || entry->stopped) continue;
        auto point = std::exchange(entry->root.resumePoint, nullptr);
        if (entry->root.wait.kind == Detail::Wait::Kind::Predicate) entry->root.wait.predicate = nullptr;
        entry->root.wait.kind = Detail::Wait::Kind::None;
        Run(*entry, point);
    }
    if (_holes > 0) CloseHoles();
}

void TaskScheduler::CloseHoles() {
    std::erase_if(_entries, [](const auto& e) { return !e; });
    for (std::size_t i = 0; i < _entries.size(); ++i) _entries[i]->slot = i;
    _holes = 0;
}

void TaskScheduler::Stop(TaskEntry& entry) {
    entry.stopped = true;
    // A task that stops itself is destroyed when it next suspends, never while it runs.
    if (!entry.running) Remove(entry);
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
    ++_holes;
    keep->task = Task();
}

}  // namespace Platform
