#pragma once

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace Platform::Http {

// One worker thread for what the engine's thread hands off so that no frame waits for it
// (decoding what came over the network). Each work's `then` runs back on the engine's
// thread, in RunFinished, in the order the work ended; the work itself and everything it
// holds is destroyed there too.
class BackgroundWork {
public:
    BackgroundWork();
    BackgroundWork(const BackgroundWork&) = delete;
    BackgroundWork& operator=(const BackgroundWork&) = delete;
    // Work not begun is dropped and the running one ends first; no `then` runs.
    ~BackgroundWork();

    // `work` (which must not throw) runs on the worker thread, started with the first work.
    void Start(std::function<void()> work, std::function<void()> then);
    // Runs the `then` of each work that ended since the last call.
    void RunFinished();
    // Blocks until some work ended or `timeout` passed; at once for one that is not positive.
    void WaitForEnding(std::chrono::milliseconds timeout) const;

    // Work started whose `then` has not run yet.
    [[nodiscard]] bool busy() const noexcept { return _unfinished > 0; }
    // A file descriptor that reads ready from the end of a work until RunFinished.
    [[nodiscard]] int endings() const noexcept { return _endings; }

private:
    struct Job {
        std::function<void()> work;
        std::function<void()> then;
    };
    void Loop();

    int _endings;  // an eventfd
    std::mutex _mutex;
    std::condition_variable _queued;
    // Held by pointer, so that the worker thread never holds the last of a work's captures.
    std::deque<std::unique_ptr<Job>> _queue;
    std::vector<std::unique_ptr<Job>> _ended;
    bool _stopping = false;
    std::size_t _unfinished = 0;  // the engine's thread only
    std::thread _thread;
};

}  // namespace Platform::Http
