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
    // The path and method for a log line: decoded paths may hold line breaks that must
    // not forge lines, and a method is whatever the client sent before the first space.
    [[nodiscard]] std::string LoggedPath() const { return Masked(path, 200); }
    [[nodiscard]] std::string LoggedMethod() const { return Masked(method, 16); }

    static bool IsNamed(const std::string& header, std::string_view name) {
        return header.size() == name.size() && strncasecmp(header.data(), name.data(), name.size()) == 0;
    }

private:
    static std::string Masked(const std::string& text, std::size_t limit) {
        std::string shown = text.substr(0, limit);
        for (char& c : shown) {
            const auto byte = static_cast<unsigned char>(c);
            if (byte < 0x20 || byte == 0x7F) c = '?';
        }
        if (text.size() > limit) shown += "...";
        return shown;
    }
};

}  // namespace Service
