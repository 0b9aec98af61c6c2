/*
 * Decodes XML references in a text with one replacement pass per reference, returning early when
 * it has no '&'.
 */
#include "localization/StringExtensions.h"

#include <string_view>

namespace Kelvo::Framework::Localization {

namespace {

void ReplaceAll(std::string& s, std::string_view from, std::string_view to) {
    std::string out;
    std::size_t start = 0;
    for (std::size_t at = s.find(from); at != std::string::npos; at = s.find(from, start)) {
        out.append(s, start, at - start).append(to);
        // The search resumes behind the match in the source, so inserted text is not scanned again
        // in the same pass.
        start = at + from.size();
    }
    // Still zero means nothing matched, and the string stays untouched.
    if (start == 0) return;
    out.append(s, start);
    s = std::move(out);
}

}  // namespace

std::string StringExtensions::UnescapeXML(std::string s) {
    if (s.find('&') == std::string::npos) return s;
    ReplaceAll(s, "&apos;", "'");
    ReplaceAll(s, "&quot;", "\"");
    ReplaceAll(s, "&gt;", ">");
    ReplaceAll(s, "&lt;", "<");
    ReplaceAll(s, "&amp;", "&");
    return s;
}

}  // namespace Kelvo::Framework::Localization
