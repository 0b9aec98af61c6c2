#pragma once

#include <string>

namespace Platform {

// The backend that hands an address to the system: the desktop's browser or store app.
class UrlOpener {
public:
    virtual ~UrlOpener() = default;
    // Empty when the system took the address; its reason otherwise.
    [[nodiscard]] virtual std::string Open(const std::string& url) = 0;
};

}  // namespace Platform
