#pragma once

#include "platform/log/Log.h"

#include <string>
#include <vector>

namespace Testing {

// Records every line of a log while it lives; tests assert exact lines.
class LogCapture {
public:
    struct Line {
        Platform::LogLevel level;
        std::string text;
        bool operator==(const Line&) const = default;
    };

    explicit LogCapture(Platform::Log& log);

    [[nodiscard]] const std::vector<Line>& Lines() const noexcept { return _lines; }
    [[nodiscard]] std::vector<std::string> Texts() const;
    [[nodiscard]] bool Contains(std::string_view text) const;
    [[nodiscard]] std::size_t Count(std::string_view text) const;
    void Clear() { _lines.clear(); }

private:
    std::vector<Line> _lines;
    Platform::Connection _connection;
};

}  // namespace Testing
