#pragma once

#include "platform/system/DateTime.h"

#include <chrono>
#include <optional>

namespace Platform {

// The device's local date and time: the system's, fixed by a test, or following the
// frames. A run that plays faster than real time follows them, so that what it dates
// lies as far apart as the play between.
class LocalClock {
public:
    using WallTime = std::chrono::system_clock::time_point;

    [[nodiscard]] DateTime Now() const;
    void SetFixed(DateTime now) noexcept {
        _fixed = now;
        _framesFrom.reset();
    }
    void UseSystemTime() noexcept {
        _fixed.reset();
        _framesFrom.reset();
    }
    // From here on the clock reads `start` plus the unscaled time of the frames stepped since.
    void FollowFrames(WallTime start = std::chrono::system_clock::now()) noexcept {
        _fixed.reset();
        _framesFrom = start;
        _framesTime = 0.0;
    }
    // A frame of `unscaledDelta` seconds began; the engine tells every one.
    void Advance(double unscaledDelta) noexcept { _framesTime += unscaledDelta; }

private:
    std::optional<DateTime> _fixed;
    std::optional<WallTime> _framesFrom;
    double _framesTime = 0.0;
};

}  // namespace Platform
