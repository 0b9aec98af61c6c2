// The page has no threads: work handed off runs on the engine's thread, one work per
// RunFinished, so a frame holds at most one of them.
#include "platform/http/BackgroundWork.h"

namespace Platform::Http {

BackgroundWork::BackgroundWork() : _endings(-1) {}

BackgroundWork::~BackgroundWork() {
    _queue.clear();
    _ended.clear();
}

void BackgroundWork::Start(std::function<void()> work, std::function<void()> then) {
    _queue.push_back(std::make_unique<Job>(Job{std::move(work), std::move(then)}));
    ++_unfinished;
}

void BackgroundWork::RunFinished() {
    if (_queue.empty()) return;
    const std::unique_ptr<Job> job = std::move(_queue.front());
    _queue.pop_front();
    job->work();
    --_unfinished;
    job->then();
}

void BackgroundWork::WaitForEnding(std::chrono::milliseconds) const {}

void BackgroundWork::Loop() {}

}  // namespace Platform::Http
