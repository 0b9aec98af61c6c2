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
    // The texts of the lines at `level` or above, but those that begin with `except` (the
    // run's expected failures) when it is given.
    [[nodiscard]] std::vector<std::string> TextsFrom(Platform::LogLevel level, std::string_view except = {}) const;
    [[nodiscard]] std::vector<std::string> Errors(std::string_view except = {}) const {
        return TextsFrom(Platform::LogLevel::Error, except);
    }
    void Clear() { _lines.clear(); }

private:
    std::vector<Line> _lines;
    Platform::Connection _connection;
};

}  // namespace Testing
