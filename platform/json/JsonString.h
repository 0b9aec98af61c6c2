#pragma once

#include <string>
#include <string_view>

namespace Platform::Json {

// Appends `text` as a quoted JSON string. Quotes, backslashes and control characters
// are escaped; other UTF-8 passes unchanged. Each ill-formed UTF-8 sequence (its
// maximal subpart, as Unicode recommends) becomes U+FFFD, so the result always parses.
void AppendJsonString(std::string& out, std::string_view text);

}  // namespace Platform::Json
