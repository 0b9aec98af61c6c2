/*
 * Runs submitted jobs on a fixed set of threads that take them from one shared queue, oldest
 * first. The destructor lets the workers empty the queue and then joins them.
 */
#include "service/work/WorkerPool.h"

namespace Service {

WorkerPool::WorkerPool(std::size_t threads) {
    for (std::size_t i = 0; i < threads; ++i) _threads.emplace_back([this] { Work(); });
}

WorkerPool::~WorkerPool() {
    {
        std::lock_guard lock(_mutex);
        // Set under the mutex, so no worker can miss it between testing the condition and going to
        // sleep.
        _stopping = true;
    }
    _wake.notify_all();
    for (std::thread& thread : _threads) thread.join();
}

void WorkerPool::Submit(std::function<void()> job) {
    {
        std::lock_guard lock(_mutex);
        _jobs.push_back(std::move(job));
    }
    _wake.notify_one();
}

void WorkerPool::Work() {
    while (true) {
        std::function<void()> job;
        {
            std::unique_lock lock(_mutex);
            _wake.wait(lock, [this] { return _stopping || !_jobs.empty(); });
            // Empty after the wait means stopping; jobs still queued are run first.
            if (_jobs.empty()) return;
            job = std::move(_jobs.front());
            _jobs.pop_front();
        }
        // Runs without the lock, so other workers can take jobs meanwhile. A job must not throw:
        // nothing here catches it, and the program would end.
        job();
    }
}

}  // namespace Service
