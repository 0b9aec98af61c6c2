#pragma once

#include "service/ServiceLog.h"

#include <mutex>
#include <string>
#include <vector>

namespace Testing {

// Records the lines of a service log, written from the request threads.
class SafeLogCapture {
public:
    explicit SafeLogCapture(Service::ServiceLog& log);

    [[nodiscard]] std::vector<std::string> Texts() const;
    [[nodiscard]] bool Contains(const std::string& text) const;
    // Every recorded line joined, for searching what must never appear.
    [[nodiscard]] std::string All() const;

private:
    mutable std::mutex _mutex;
    std::vector<std::string> _lines;
    Platform::Connection _connection;
};

}  // namespace Testing
