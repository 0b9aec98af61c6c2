#pragma once

#include "platform/engine/FrameTime.h"

#include <concepts>
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <type_traits>
#include <utility>

namespace Platform {

// What a frame task may wait for. Scaled time stops while the time scale is 0.
struct NextFrame {};
struct Seconds {
    float seconds;
};
struct SecondsUnscaled {
    float seconds;
};
struct Until {
    std::function<bool()> predicate;
};

// Anything with IsDone() can be awaited: a web request, a task handle.
template <class T>
concept Pollable = requires(T& t) {
    { t.IsDone() } -> std::convertible_to<bool>;
};

namespace Detail {

// When a wait of seconds began on its clock, and how long it is.
struct TimeWait {
    double since;
    double seconds;
};

// The state shared by a root task and every task it awaits (where to resume, what it
// waits for) and the scheduler's flags on it. It lives in the root task's own frame,
// which a resumption touches anyway; what a wait needs beyond its kind stays in its
// awaiter, which lives in the waiting frame until the wait is over.
struct TaskRoot {
    // A root task's own wait for the next frame is Frame: the scheduler resumes the root
    // without reading resumePoint. A task it awaits waits as NestedFrame.
    enum class Wait : std::uint8_t { None, Frame, NestedFrame, ScaledTime, UnscaledTime, Predicate };
    // The innermost of the tasks that await one another, kept as they start and end, so
    // that a wait for the next frame has nothing to write.
    std::coroutine_handle<> resumePoint;
    const FrameTime* time = nullptr;  // the engine's clock
    const TimeWait* timeWait = nullptr;
    const std::function<bool()>* predicate = nullptr;
    // While the task runs: what a wait for the next frame would be (Frame when the root is
    // innermost, else NestedFrame), set by the scheduler before it resumes and as awaited
    // tasks start and end. None before the task first runs and while it runs without being
    // the scheduler's current task (it started another, or its predicate is asked).
    Wait wait = Wait::None;
    // Why the task is over, if it is: its end, a stop or both. One byte, so that a
    // resumption asks once.
    static constexpr std::uint8_t FINISHED = 1;
    static constexpr std::uint8_t STOPPED = 2;
    std::uint8_t over = 0;

    [[nodiscard]] bool finished() const noexcept { return (over & FINISHED) != 0; }
    [[nodiscard]] bool stopped() const noexcept { return (over & STOPPED) != 0; }
};

// A wait for the next frame: the commonest, so it does nothing. The root already holds
// the wait and the point to resume at.
class FrameAwaiter {
public:
    [[nodiscard]] bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<>) const noexcept {}
    void await_resume() const noexcept {}
};

// A wait for seconds on one of the clocks.
class TimeAwaiter {
public:
    TimeAwaiter(TaskRoot* root, TaskRoot::Wait clock, double since, double seconds) noexcept
        : _root(root), _clock(clock), _wait{since, seconds} {}
    [[nodiscard]] bool await_ready() const noexcept { return _wait.seconds <= 0.0; }
    void await_suspend(std::coroutine_handle<> h) noexcept {
        _root->resumePoint = h;
        _root->wait = _clock;
        _root->timeWait = &_wait;
    }
    void await_resume() const noexcept {}

private:
    TaskRoot* _root;
    TaskRoot::Wait _clock;
    TimeWait _wait;
};

// A wait until a predicate holds, asked once per frame.
class PredicateAwaiter {
public:
    PredicateAwaiter(TaskRoot* root, bool readyNow, std::function<bool()> predicate)
        : _root(root), _readyNow(readyNow), _predicate(std::move(predicate)) {}
    PredicateAwaiter(const PredicateAwaiter&) = delete;
    PredicateAwaiter& operator=(const PredicateAwaiter&) = delete;
    [[nodiscard]] bool await_ready() const noexcept { return _readyNow; }
    void await_suspend(std::coroutine_handle<> h) noexcept {
        _root->resumePoint = h;
        _root->wait = TaskRoot::Wait::Predicate;
        _root->predicate = &_predicate;
    }
    void await_resume() const noexcept {}

private:
    TaskRoot* _root;
    bool _readyNow;
    std::function<bool()> _predicate;
};

inline TimeAwaiter MakeWait(TaskRoot* root, Seconds wait) {
    return {root, TaskRoot::Wait::ScaledTime, root->time->time, wait.seconds};
}
inline TimeAwaiter MakeWait(TaskRoot* root, SecondsUnscaled wait) {
    return {root, TaskRoot::Wait::UnscaledTime, root->time->unscaledTime, wait.seconds};
}

}  // namespace Detail

// A frame task: a C++20 coroutine the engine resumes at most once per frame. Lazy: it
// runs only when a behaviour starts it or another task awaits it. The Task value owns
// the coroutine; destroying it (with its owner) ends the task and everything it awaits.
class [[nodiscard]] Task {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct FinalAwaiter {
        [[nodiscard]] bool await_ready() const noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle h) noexcept {
            auto& p = h.promise();
            if (p.continuation) {
                Enter(*p.root, p.continuation);
                return p.continuation;
            }
            if (p.root != nullptr) p.root->over |= Detail::TaskRoot::FINISHED;
            return std::noop_coroutine();
        }
        void await_resume() const noexcept {}
    };

    struct ChildAwaiter {
        Task& child;
        [[nodiscard]] bool await_ready() const noexcept { return child.IsDone(); }
        std::coroutine_handle<> await_suspend(Handle parent) noexcept {
            auto& p = child._handle.promise();
            p.root = parent.promise().root;
            p.continuation = parent;
            Enter(*p.root, child._handle);
            return child._handle;
        }
        void await_resume() const {
            if (child._handle && child._handle.promise().exception)
                std::rethrow_exception(child._handle.promise().exception);
        }
    };

    template <class P>
    struct PollAwaiter {
        P&& pollable;
        Detail::PredicateAwaiter wait;
        [[nodiscard]] bool await_ready() const noexcept { return wait.await_ready(); }
        void await_suspend(std::coroutine_handle<> h) { wait.await_suspend(h); }
        decltype(auto) await_resume() noexcept {
            if constexpr (std::is_lvalue_reference_v<P>) {
                return static_cast<P&&>(pollable);
            } else {
                return std::remove_cvref_t<P>(std::move(pollable));
            }
        }
    };

    struct promise_type {
        Detail::TaskRoot ownRoot;  // used when this is a root task
        Detail::TaskRoot* root = nullptr;
        Handle continuation;
        std::exception_ptr exception;

        Task get_return_object() noexcept { return Task(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() const noexcept { return {}; }
        FinalAwaiter final_suspend() const noexcept { return {}; }
        void return_void() const noexcept {}
        void unhandled_exception() noexcept { exception = std::current_exception(); }

        Detail::FrameAwaiter await_transform(NextFrame) const noexcept { return {}; }
        Detail::TimeAwaiter await_transform(Seconds w) { return Detail::MakeWait(root, w); }
        Detail::TimeAwaiter await_transform(SecondsUnscaled w) { return Detail::MakeWait(root, w); }
        Detail::PredicateAwaiter await_transform(Until w) {
            const bool now = w.predicate();
            return {root, now, std::move(w.predicate)};
        }
        ChildAwaiter await_transform(Task&& child) noexcept { return {child}; }
        ChildAwaiter await_transform(Task& child) noexcept { return {child}; }
        template <class P>
        requires Pollable<std::remove_cvref_t<P>> PollAwaiter<P> await_transform(P&& pollable) {
            auto* target = &pollable;
            const bool done = static_cast<bool>(target->IsDone());
            return PollAwaiter<P>{std::forward<P>(pollable), Detail::PredicateAwaiter(root, done, [target] {
                                      return static_cast<bool>(target->IsDone());
                                  })};
        }
    };

    Task() = default;
    Task(Task&& other) noexcept : _handle(std::exchange(other._handle, nullptr)) {}
    Task& operator=(Task&& other) noexcept {
        if (this != &other) {
            Reset();
            _handle = std::exchange(other._handle, nullptr);
        }
        return *this;
    }
    Task(const Task&) = delete;
    Task& operator=(const Task&) = delete;
    ~Task() { Reset(); }

    [[nodiscard]] bool IsValid() const noexcept { return static_cast<bool>(_handle); }
    [[nodiscard]] bool IsDone() const noexcept { return !_handle || _handle.done(); }
    [[nodiscard]] Handle handle() const noexcept { return _handle; }

private:
    explicit Task(Handle h) noexcept : _handle(h) {}
    // Makes `task` the innermost of the tasks its root runs.
    static void Enter(Detail::TaskRoot& root, Handle task) noexcept {
        root.resumePoint = task;
        root.wait =
            &task.promise().ownRoot == &root ? Detail::TaskRoot::Wait::Frame : Detail::TaskRoot::Wait::NestedFrame;
    }
    void Reset() noexcept {
        if (_handle) std::exchange(_handle, nullptr).destroy();
    }
    Handle _handle;
};

}  // namespace Platform
