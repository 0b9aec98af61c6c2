/*
 * Declares the ServiceClock that follows the system's real time.
 */
#pragma once

#include "service/ServiceClock.h"

namespace Service {

class SystemClock final : public ServiceClock {
public:
    [[nodiscard]] std::int64_t NowSeconds() const override;
};

}  // namespace Service
