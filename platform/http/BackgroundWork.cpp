/*
 * Runs jobs one at a time on a worker thread and hands their follow-ups back to the thread that
 * calls RunFinished. A job goes from _queue to the worker to _ended, with _mutex guarding both
 * containers. An eventfd carries the news of an ending to whoever waits on the descriptor.
 */
#include "platform/http/BackgroundWork.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <system_error>

namespace Platform::Http {

BackgroundWork::BackgroundWork() : _endings(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {
    if (_endings < 0) throw std::system_error(errno, std::generic_category(), "eventfd");
}

BackgroundWork::~BackgroundWork() {
    {
        std::lock_guard lock(_mutex);
        _stopping = true;
    }
    _queued.notify_one();
    if (_thread.joinable()) _thread.join();
    // The worker is joined by now, so both containers are touched without the lock.
    _queue.clear();
    _ended.clear();
    ::close(_endings);
}

void BackgroundWork::Start(std::function<void()> work, std::function<void()> then) {
    if (!_thread.joinable()) _thread = std::thread([this] { Loop(); });
    {
        std::lock_guard lock(_mutex);
        _queue.push_back(std::make_unique<Job>(Job{std::move(work), std::move(then)}));
    }
    ++_unfinished;
    _queued.notify_one();
}

void BackgroundWork::RunFinished() {
    // Drained before the look, so an ending after the look reads ready again.
    std::uint64_t count = 0;
    // Takes the whole count and zeroes it; with no ending pending the non-blocking read fails at
    // once.
    [[maybe_unused]] const auto read = ::read(_endings, &count, sizeof count);
    std::vector<std::unique_ptr<Job>> ended;
    {
        std::lock_guard lock(_mutex);
        ended.swap(_ended);
    }
    _unfinished -= ended.size();
    // Run outside the lock, so a then may call Start, which takes the same mutex.
    for (const auto& job : ended) job->then();
}

void BackgroundWork::WaitForEnding(std::chrono::milliseconds timeout) const {
    if (timeout.count() <= 0) return;
    pollfd ready{_endings, POLLIN, 0};
    ::poll(&ready, 1, static_cast<int>(std::min<std::chrono::milliseconds::rep>(timeout.count(), 1 << 30)));
}

void BackgroundWork::Loop() {
    for (;;) {
        std::unique_ptr<Job> job;
        {
            std::unique_lock lock(_mutex);
            _queued.wait(lock, [this] { return _stopping || !_queue.empty(); });
            // Stopping wins over queued jobs, so those are not begun.
            if (_stopping) return;
            job = std::move(_queue.front());
            _queue.pop_front();
        }
        job->work();
        {
            std::lock_guard lock(_mutex);
            _ended.push_back(std::move(job));
        }
        const std::uint64_t one = 1;
        // Signalled after the job is in _ended, so a woken RunFinished finds it there.
        [[maybe_unused]] const auto written = ::write(_endings, &one, sizeof one);
    }
}

}  // namespace Platform::Http
