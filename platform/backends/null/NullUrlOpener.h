#pragma once

#include "platform/input/UrlOpener.h"

#include <string>
#include <vector>

namespace Platform {

class Log;

// No browser: the addresses are kept, for tests and the headless run to read, and logged.
class NullUrlOpener : public UrlOpener {
public:
    explicit NullUrlOpener(Log& log) : _log(log) {}

    [[nodiscard]] std::string Open(const std::string& url) override;
    [[nodiscard]] const std::vector<std::string>& opened() const noexcept { return _opened; }

private:
    Log& _log;
    std::vector<std::string> _opened;
};

}  // namespace Platform
