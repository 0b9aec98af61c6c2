#pragma once

#include "service/ServiceClock.h"

#include <atomic>
#include <cstdint>

namespace Testing {

// A service clock that moves only when the test says so.
class ManualClock final : public Service::ServiceClock {
public:
    static constexpr std::int64_t START = 1'767'225'600;  // 2026-01-01 00:00:00 UTC

    explicit ManualClock(std::int64_t start = START) : _now(start) {}

    [[nodiscard]] std::int64_t NowSeconds() const override { return _now.load(); }
    void Advance(std::int64_t seconds) { _now += seconds; }

private:
    std::atomic<std::int64_t> _now;
};

}  // namespace Testing
