#pragma once

#include <string>

namespace Platform::Android {

// An installed application, as Android's package manager lists it.
struct ApplicationInfo {
    static constexpr int FLAG_SYSTEM = 1;

    std::string packageName;
    int flags = 0;
};

}  // namespace Platform::Android
