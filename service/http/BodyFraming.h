#pragma once

#include "service/http/HttpRequest.h"

#include <algorithm>
#include <cctype>
#include <optional>
#include <string_view>

namespace Service {

namespace BodyFramingDetail {

inline std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

inline bool IsChunked(std::string_view coding) {
    constexpr std::string_view CHUNKED = "chunked";
    return std::equal(coding.begin(), coding.end(), CHUNKED.begin(), CHUNKED.end(),
                      [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == b; });
}

}  // namespace BodyFramingDetail

// The status that a request's head must be refused with when its body's length could
// be read more than one way (400) or is sent in a coding the server cannot read (501).
// Behind a proxy that reads the length otherwise, the rest of such a body would become
// a request of its own, so the connection is closed after the refusal.
inline std::optional<int> BodyFramingRefusal(const HttpRequest& request) {
    using BodyFramingDetail::IsChunked;
    using BodyFramingDetail::Trimmed;
    std::optional<std::string_view> length;
    std::size_t codings = 0;
    bool onlyChunked = true;
    for (const auto& [name, value] : request.headers) {
        if (HttpRequest::IsNamed(name, "Content-Length")) {
            const std::string_view digits = Trimmed(value);
            if (digits.empty() || !std::all_of(digits.begin(), digits.end(), ::isdigit)) return 400;
            if (length && *length != digits) return 400;
            length = digits;
        } else if (HttpRequest::IsNamed(name, "Transfer-Encoding")) {
            std::string_view rest = value;
            while (true) {
                const auto comma = rest.find(',');
                onlyChunked = onlyChunked && IsChunked(Trimmed(rest.substr(0, comma)));
                ++codings;
                if (comma == std::string_view::npos) break;
                rest.remove_prefix(comma + 1);
            }
        }
    }
    if (codings > 0 && length) return 400;
    if (codings > 0 && !(codings == 1 && onlyChunked)) return 501;
    return std::nullopt;
}

}  // namespace Service
