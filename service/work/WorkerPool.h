#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace Service {

// A fixed number of threads taking jobs from one queue in the order they came. The
// threads bound what runs at once (and what that costs); the queue holds the rest.
class WorkerPool {
public:
    explicit WorkerPool(std::size_t threads);
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;
    // Runs what was queued, then ends the threads.
    ~WorkerPool();

    void Submit(std::function<void()> job);
    [[nodiscard]] std::size_t threads() const { return _threads.size(); }

private:
    void Work();

    std::mutex _mutex;
    std::condition_variable _wake;
    std::deque<std::function<void()>> _jobs;
    bool _stopping = false;
    std::vector<std::thread> _threads;
};

}  // namespace Service
