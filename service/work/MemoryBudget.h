#pragma once

#include <cstddef>
#include <mutex>

namespace Service {

// Bytes that requests may hold in memory at once, all of them together. A request that
// would go over is refused rather than queued: what it has costs memory already.
class MemoryBudget {
public:
    explicit MemoryBudget(std::size_t bytes) : _free(bytes) {}

    [[nodiscard]] bool TryTake(std::size_t bytes);
    void Give(std::size_t bytes);

private:
    std::mutex _mutex;
    std::size_t _free;
};

}  // namespace Service
