/*
 * Answers from the first time source that is set: the fixed one, then the frame-driven one, else
 * the system clock.
 */
#include "platform/system/LocalClock.h"

#include <ctime>

namespace Platform {

DateTime LocalClock::Now() const {
    if (_fixed) return *_fixed;
    using namespace std::chrono;
    const WallTime wall = _framesFrom
                              ? *_framesFrom + duration_cast<system_clock::duration>(duration<double>(_framesTime))
                              : system_clock::now();
    const std::time_t now = system_clock::to_time_t(wall);
    std::tm local{};
    localtime_r(&now, &local);
    // tm counts years from 1900 and months from 0; a leap second, 60, reads as 59.
    return DateTime{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                    local.tm_hour,        local.tm_min,     local.tm_sec > 59 ? 59 : local.tm_sec};
}

}  // namespace Platform
