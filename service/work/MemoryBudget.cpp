/*
 * Keeps the free bytes under a mutex; each successful TryTake needs one Give of the same amount,
 * or the budget drifts.
 */
#include "service/work/MemoryBudget.h"

namespace Service {

bool MemoryBudget::TryTake(std::size_t bytes) {
    std::lock_guard lock(_mutex);
    if (bytes > _free) return false;
    _free -= bytes;
    return true;
}

void MemoryBudget::Give(std::size_t bytes) {
    std::lock_guard lock(_mutex);
    _free += bytes;
}

}  // namespace Service
