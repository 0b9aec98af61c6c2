#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <strings.h>
#include <utility>
#include <vector>

namespace Service {

// What the HTTP server tells the handler about a request: the request line as it came
// (the path percent-decoded, without the query), the headers and who sent it.
struct HttpRequest {
    std::string method;
    std::string path;
    std::string clientAddress;
    std::vector<std::pair<std::string, std::string>> headers;

    [[nodiscard]] std::size_t HeaderCount(std::string_view name) const {
        std::size_t count = 0;
        for (const auto& header : headers) count += IsNamed(header.first, name) ? 1 : 0;
        return count;
    }
    // The first value of the header, empty when there is none.
    [[nodiscard]] std::string Header(std::string_view name) const {
        for (const auto& header : headers) {
            if (IsNamed(header.first, name)) return header.second;
        }
        return {};
    }
    // The path for a log line: decoded paths may hold line breaks that must not forge lines.
    [[nodiscard]] std::string LoggedPath() const {
        constexpr std::size_t LIMIT = 200;
        std::string shown = path.substr(0, LIMIT);
        for (char& c : shown) {
            const auto byte = static_cast<unsigned char>(c);
            if (byte < 0x20 || byte == 0x7F) c = '?';
        }
        if (path.size() > LIMIT) shown += "...";
        return shown;
    }

private:
    static bool IsNamed(const std::string& header, std::string_view name) {
        return header.size() == name.size() && strncasecmp(header.data(), name.data(), name.size()) == 0;
    }
};

}  // namespace Service
