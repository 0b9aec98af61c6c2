#pragma once

#include <stdexcept>
#include <string>

namespace Platform::Android {

// A bridge call that failed on the device side, as a Java exception would surface.
class AndroidException : public std::runtime_error {
public:
    explicit AndroidException(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace Platform::Android
