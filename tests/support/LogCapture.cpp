/*
 * Copies the lines of a log into a list through a sink and answers questions about them by text or
 * level.
 */
#include "support/LogCapture.h"

#include <algorithm>

namespace Testing {

// The sink holds this object's address. _lines is declared before _connection, so it exists before
// the sink is added and is destroyed after the connection.
LogCapture::LogCapture(Platform::Log& log)
    : _connection(log.AddSink([this](Platform::LogLevel level, std::string_view text) {
          _lines.push_back({level, std::string(text)});
      })) {}

std::vector<std::string> LogCapture::Texts() const {
    std::vector<std::string> texts;
    texts.reserve(_lines.size());
    for (const auto& line : _lines) texts.push_back(line.text);
    return texts;
}

std::vector<std::string> LogCapture::TextsFrom(Platform::LogLevel level, std::string_view except) const {
    std::vector<std::string> texts;
    for (const auto& line : _lines)
        if (line.level >= level && (except.empty() || !line.text.starts_with(except))) texts.push_back(line.text);
    return texts;
}

bool LogCapture::Contains(std::string_view text) const { return Count(text) > 0; }

// Compares whole lines: "saved" does not count "saved twice".
std::size_t LogCapture::Count(std::string_view text) const {
    return static_cast<std::size_t>(
        std::count_if(_lines.begin(), _lines.end(), [&](const Line& l) { return l.text == text; }));
}

}  // namespace Testing
