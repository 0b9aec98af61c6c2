/*
 * Reads the system's wall clock as whole seconds since the epoch, dropping the fraction.
 */
#include "service/SystemClock.h"

#include <chrono>

namespace Service {

std::int64_t SystemClock::NowSeconds() const {
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

}  // namespace Service
