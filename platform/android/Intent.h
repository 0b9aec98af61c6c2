#pragma once

#include <string>

namespace Platform::Android {

// What starts an app: the launch intent of its main activity.
struct Intent {
    std::string package;
};

}  // namespace Platform::Android
