#pragma once

#include <cstdint>

namespace Service {

// Seconds since the epoch, for blocks and the reset window. Tests drive a clock of
// their own instead of waiting.
class ServiceClock {
public:
    virtual ~ServiceClock() = default;
    [[nodiscard]] virtual std::int64_t NowSeconds() const = 0;
};

}  // namespace Service
