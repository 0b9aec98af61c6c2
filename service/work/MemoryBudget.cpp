/*
 * Does the bookkeeping only and allocates nothing: a take is checked and booked under one lock.
 * Each successful take needs a Give of the same size and the same form, since a Give without the
 * address leaves that address charged.
 */
#include "service/work/MemoryBudget.h"

#include <algorithm>

namespace Service {

void MemoryBudget::AllowPerAddress(std::size_t bytes) {
    std::lock_guard lock(_mutex);
    // The share only grows, so what an address holds never exceeds it and the subtraction in
    // TryTake cannot wrap.
    _addressShare = std::max(_addressShare, std::min(bytes, _total));
}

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

bool MemoryBudget::TryTake(std::size_t bytes, const std::string& address) {
    if (bytes == 0) return true;
    std::lock_guard lock(_mutex);
    const auto held = _heldBy.find(address);
    const std::size_t already = held == _heldBy.end() ? 0 : held->second;
    // With a share of 100 and 60 held, 40 more fit and 41 are refused.
    if (bytes > _free || bytes > _addressShare - already) return false;
    _free -= bytes;
    _heldBy[address] = already + bytes;
    return true;
}

void MemoryBudget::Give(std::size_t bytes, const std::string& address) {
    if (bytes == 0) return;
    std::lock_guard lock(_mutex);
    _free += bytes;
    const auto held = _heldBy.find(address);
    if (held == _heldBy.end()) return;
    held->second -= std::min(held->second, bytes);
    // Only addresses that hold bytes keep an entry, so the map does not grow with every client
    // seen.
    if (held->second == 0) _heldBy.erase(held);
}

}  // namespace Service
