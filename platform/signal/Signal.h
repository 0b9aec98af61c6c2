#pragma once

#include "platform/signal/Connection.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace Platform {

// A list of callbacks called in the order they connected. Connecting or disconnecting
// inside an emission is safe: a slot added during Emit is first called by the next Emit,
// a slot removed during Emit is not called again. The connections outliving the signal
// are harmless: they share only a weak link to its slot list.
template <class... Args>
class Signal {
public:
    Signal() : _slots(std::make_shared<Slots>()) {}
    Signal(const Signal&) = delete;
    Signal& operator=(const Signal&) = delete;

    [[nodiscard]] Connection Connect(std::function<void(Args...)> fn) {
        const std::uint64_t id = ++_slots->nextId;
        _slots->items.push_back({id, std::make_shared<std::function<void(Args...)>>(std::move(fn))});
        std::weak_ptr<Slots> weak = _slots;
        return Connection([weak, id] {
            if (auto slots = weak.lock()) slots->Remove(id);
        });
    }

    void Emit(Args... args) const {
        // Copy the callables, so a slot that disconnects or connects others cannot invalidate the walk.
        auto snapshot = _slots->items;
        for (const auto& slot : snapshot) {
            if (_slots->Contains(slot.id)) (*slot.fn)(args...);
        }
    }

    [[nodiscard]] std::size_t size() const noexcept { return _slots->items.size(); }

private:
    struct Slot {
        std::uint64_t id;
        std::shared_ptr<std::function<void(Args...)>> fn;
    };
    struct Slots {
        std::vector<Slot> items;
        std::uint64_t nextId = 0;
        void Remove(std::uint64_t id) {
            std::erase_if(items, [id](const Slot& s) { return s.id == id; });
        }
        bool Contains(std::uint64_t id) const {
            for (const auto& s : items)
                if (s.id == id) return true;
            return false;
        }
    };
    std::shared_ptr<Slots> _slots;
};

}  // namespace Platform
