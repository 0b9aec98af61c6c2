/*
 * Parses dotted version text into numbers and compares two versions from the leftmost part on.
 * Parse fills the parts that IsNewerThan reads.
 */
#include "service/endpoints/VersionNumber.h"

#include <algorithm>
#include <charconv>

namespace Service {

std::optional<VersionNumber> VersionNumber::Parse(std::string_view text) {
    VersionNumber version;
    while (true) {
        // Without a further dot, find returns npos, and min turns that into the end of the text.
        const std::size_t dot = std::min(text.find('.'), text.size());
        const std::string_view part = text.substr(0, dot);
        long value = 0;
        const auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), value);
        // from_chars takes a minus sign and stops at the first odd character, so "-1" and "2b"
        // need their own tests; an overflowing part sets error.
        if (part.empty() || error != std::errc() || end != part.data() + part.size() || part.front() == '-') {
            return std::nullopt;
        }
        version._parts.push_back(value);
        if (dot == text.size()) return version;
        text.remove_prefix(dot + 1);
    }
}

bool VersionNumber::IsNewerThan(const VersionNumber& other) const {
    const std::size_t count = std::max(_parts.size(), other._parts.size());
    for (std::size_t i = 0; i < count; ++i) {
        const long mine = i < _parts.size() ? _parts[i] : 0;
        const long theirs = i < other._parts.size() ? other._parts[i] : 0;
        // The first differing part decides: 1.10 is newer than 1.9, because 10 > 9.
        if (mine != theirs) return mine > theirs;
    }
    return false;
}

}  // namespace Service
