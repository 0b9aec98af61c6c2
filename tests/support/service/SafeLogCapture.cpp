/*
 * Collects service log lines through a sink that may run on several threads, so the sink and each
 * reader take the same mutex.
 */
#include "support/service/SafeLogCapture.h"

#include <algorithm>

namespace Testing {

// _connection is declared last, so the mutex and the lines exist before the sink can run.
SafeLogCapture::SafeLogCapture(Service::ServiceLog& log)
    : _connection(log.AddSink([this](Platform::LogLevel, std::string_view text) {
          std::lock_guard lock(_mutex);
          _lines.emplace_back(text);
      })) {}

std::vector<std::string> SafeLogCapture::Texts() const {
    std::lock_guard lock(_mutex);
    return _lines;
}

bool SafeLogCapture::Contains(const std::string& text) const {
    std::lock_guard lock(_mutex);
    return std::find(_lines.begin(), _lines.end(), text) != _lines.end();
}

std::string SafeLogCapture::All() const {
    std::lock_guard lock(_mutex);
    std::string all;
    for (const auto& line : _lines) all += line + "\n";
    return all;
}

}  // namespace Testing
