#pragma once

#include <string>
#include <utility>
#include <vector>

namespace Testing {

using Fields = std::vector<std::pair<std::string, std::string>>;

// A form body encoded as the app encodes it: "%20" for a space, lowercase "%xx" for
// bytes outside printable ASCII and for the marks that have a meaning in URLs.
[[nodiscard]] std::string EncodeForm(const Fields& fields);

}  // namespace Testing
