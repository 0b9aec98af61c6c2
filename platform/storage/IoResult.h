#pragma once

#include <string>

namespace Platform {

// The outcome of a file operation: ok, or the reason it failed, naming the file.
struct [[nodiscard]] IoResult {
    bool ok = true;
    std::string error;
    [[nodiscard]] explicit operator bool() const noexcept { return ok; }
};

}  // namespace Platform
