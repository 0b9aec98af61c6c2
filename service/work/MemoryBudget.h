#pragma once

#include <cstddef>
#include <map>
#include <mutex>
#include <string>

namespace Service {

// Bytes that requests may hold in memory at once, all of them together, and those of one
// client address: a quarter of the whole, or its largest request if that is more, so that
// one address cannot starve the others. A request that would go over is refused rather
// than queued: what it has costs memory already.
class MemoryBudget {
public:
    explicit MemoryBudget(std::size_t bytes) : _total(bytes), _free(bytes), _addressShare(bytes / 4) {}
    // One address may hold at least this (within the whole), so that its largest
    // request fits.
    void AllowPerAddress(std::size_t bytes);

    // Bytes not tied to an address (a report being read, say).
    [[nodiscard]] bool TryTake(std::size_t bytes);
    void Give(std::size_t bytes);
    // Bytes held for a request of `address`, within its share.
    [[nodiscard]] bool TryTake(std::size_t bytes, const std::string& address);
    void Give(std::size_t bytes, const std::string& address);

    [[nodiscard]] std::size_t addressShare() const { return _addressShare; }
    // Bytes held now, by every request together.
    [[nodiscard]] std::size_t held() {
        std::lock_guard lock(_mutex);
        return _total - _free;
    }

private:
    std::mutex _mutex;
    const std::size_t _total;
    std::size_t _free;
    std::size_t _addressShare;
    std::map<std::string, std::size_t, std::less<>> _heldBy;
};

}  // namespace Service
