#pragma once

#include <concepts>
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <type_traits>
#include <utility>

namespace Platform {

class Engine;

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

// What a suspended task waits for. Frame and time waits are plain numbers, so the
// scheduler checks them without a call; only Until and awaited handles ask a predicate.
struct Wait {
    enum class Kind : std::uint8_t { None, Frame, ScaledTime, UnscaledTime, Predicate };
    Kind kind = Kind::None;
    std::int64_t frame = 0;  // Frame: over once the frame count has passed it
    double since = 0.0;      // time waits: the clock's reading when the wait began
    double seconds = 0.0;
    std::function<bool()> predicate;
};

// The state shared by a root task and every task it awaits: where to resume and when.
struct TaskRoot {
    Engine* engine = nullptr;
    std::coroutine_handle<> resumePoint;
    Wait wait;
    bool finished = false;
};

class WaitAwaiter {
public:
    WaitAwaiter(TaskRoot* root, bool readyNow, Wait wait) : _root(root), _readyNow(readyNow), _wait(std::move(wait)) {}
    [[nodiscard]] bool await_ready() const noexcept { return _readyNow; }
    void await_suspend(std::coroutine_handle<> h) {
        _root->resumePoint = h;
        _root->wait = std::move(_wait);
    }
    void await_resume() const noexcept {}

private:
    TaskRoot* _root;
    bool _readyNow;
    Wait _wait;
};

WaitAwaiter MakeWait(TaskRoot* root, NextFrame);
WaitAwaiter MakeWait(TaskRoot* root, Seconds wait);
WaitAwaiter MakeWait(TaskRoot* root, SecondsUnscaled wait);
WaitAwaiter MakeWait(TaskRoot* root, Until wait);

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
            if (p.continuation) return p.continuation;
            if (p.root != nullptr) p.root->finished = true;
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
        Detail::WaitAwaiter wait;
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
        Detail::TaskRoot* root = nullptr;
        std::coroutine_handle<> continuation;
        std::exception_ptr exception;

        Task get_return_object() noexcept { return Task(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() const noexcept { return {}; }
        FinalAwaiter final_suspend() const noexcept { return {}; }
        void return_void() const noexcept {}
        void unhandled_exception() noexcept { exception = std::current_exception(); }

        Detail::WaitAwaiter await_transform(NextFrame w) { return Detail::MakeWait(root, w); }
        Detail::WaitAwaiter await_transform(Seconds w) { return Detail::MakeWait(root, w); }
        Detail::WaitAwaiter await_transform(SecondsUnscaled w) { return Detail::MakeWait(root, w); }
        Detail::WaitAwaiter await_transform(Until w) { return Detail::MakeWait(root, std::move(w)); }
        ChildAwaiter await_transform(Task&& child) noexcept { return {child}; }
        ChildAwaiter await_transform(Task& child) noexcept { return {child}; }
        template <class P>
        requires Pollable<std::remove_cvref_t<P>> PollAwaiter<P> await_transform(P&& pollable) {
            auto* target = &pollable;
            const bool done = static_cast<bool>(target->IsDone());
            Detail::Wait wait;
            wait.kind = Detail::Wait::Kind::Predicate;
            wait.predicate = [target] { return static_cast<bool>(target->IsDone()); };
            return PollAwaiter<P>{std::forward<P>(pollable), Detail::WaitAwaiter(root, done, std::move(wait))};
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
    void Reset() noexcept {
        if (_handle) std::exchange(_handle, nullptr).destroy();
    }
    Handle _handle;
};

}  // namespace Platform
