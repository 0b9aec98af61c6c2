#pragma once

#include "platform/system/DateTime.h"

#include <optional>

namespace Platform {

// The device's local date and time; a test can fix it.
class LocalClock {
public:
    [[nodiscard]] DateTime Now() const;
    void SetFixed(DateTime now) noexcept { _fixed = now; }
    void UseSystemTime() noexcept { _fixed.reset(); }

private:
    std::optional<DateTime> _fixed;
};

}  // namespace Platform
