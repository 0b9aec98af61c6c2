#pragma once

#include <stdexcept>
#include <string>

namespace Service {

// The store refused an operation. The text is the store's own message, which names the
// statement's problem but never a bound value.
class DatabaseError : public std::runtime_error {
public:
    explicit DatabaseError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace Service
